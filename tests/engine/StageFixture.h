// Shared set-up of the scene-graph tests: a fresh director running an empty scene, frames
// advanced by hand, and size-only textures and frames made without any image file.
#pragma once

#include "engine/director/Director.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"

#include <gtest/gtest.h>

namespace stage {

class SizeOnlyTexture : public engine::Texture {
  public:
    SizeOnlyTexture(int w, int h) : Texture(w, h, nullptr) {}
};

inline engine::RefPtr<engine::Texture> makeTexture(int w, int h)
{
    return engine::makeRef<SizeOnlyTexture>(w, h);
}

// A frame covering the rectangle of a texture of the given size, one pixel per design unit.
inline engine::RefPtr<engine::SpriteFrame> makeFrame(engine::Texture* texture, engine::Rect rectInPixels,
                                                     float contentScale = 1)
{
    return engine::SpriteFrame::create(texture, rectInPixels, contentScale);
}

class StageTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override
    {
        director()->reset();
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->mainLoop(0); // the scene enters the stage
    }
    void TearDown() override
    {
        scene = nullptr;
        director()->reset();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frames(int n, float dt = kFrame)
    {
        for (int i = 0; i < n; ++i)
            director()->mainLoop(dt);
    }
    engine::DrawList draw()
    {
        engine::DrawList list;
        director()->drawScene(list);
        return list;
    }

    engine::RefPtr<engine::Scene> scene;
};

} // namespace stage
