// Reading back the PNG shots a program run leaves: their size from the header, and their pixels
// drawn one texel a pixel with the engine's own device.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/GLView.h"
#include "engine/render/SdlRenderDevice.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

struct PngSize {
    int width = 0, height = 0;
};

PngSize pngSize(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    if (in.gcount() != 24 || h[0] != 0x89 || h[1] != 'P' || h[12] != 'I' || h[13] != 'H') return {};
    auto be32 = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be32(16), be32(20)};
}

// The pixels of a PNG, top row first.
std::vector<engine::Color4B> pngPixels(const std::string& file, int& w, int& h)
{
    PngSize size = pngSize(file);
    auto device = engine::SdlRenderDevice::createOffscreen(size.width, size.height);
    auto texture = device ? device->loadTexture(file) : nullptr;
    if (!texture) return {};
    auto view = engine::GLView::create("read");
    float fw = static_cast<float>(size.width), fh = static_cast<float>(size.height);
    view->setFrameSize(fw, fh);
    view->setDesignResolutionSize(fw, fh, engine::ResolutionPolicy::NoBorder);
    engine::DrawList list;
    engine::Color4B white(255, 255, 255, 255);
    engine::Vertex q[4] = {
        {0, 0, 0, 1, white}, {fw, 0, 1, 1, white}, {fw, fh, 1, 0, white}, {0, fh, 0, 0, white}};
    list.addQuad(texture, q);
    device->drawFrame(list, *view);
    return device->readFrame(w, h);
}

} // namespace
