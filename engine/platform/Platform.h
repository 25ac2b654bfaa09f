// What the run holds of the platform while it lasts: the window or offscreen surface with its
// device, the input in flight, and the frame's size and background state shared by input, the
// script runner and the frame loop.
#pragma once

#include "engine/platform/Application.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderDevice.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine::detail {

// A headless frame when --window does not name one: a 9:16 phone of the HD art set.
constexpr int kHeadlessWidth = 540, kHeadlessHeight = 960;

// What the run holds of the platform while it lasts.
struct Platform {
    ApplicationDelegate* delegate = nullptr;
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderDevice> device;
    Size fallbackFrame{kHeadlessWidth, kHeadlessHeight};
    bool inBackground = false;
    bool mouseDown = false;
    // The fingers down that began inside the visible area; a finger's touch id is its place
    // here plus one (the mouse is 0), so that the dispatcher can tell each touch by its own.
    std::vector<std::optional<std::pair<SDL_TouchID, SDL_FingerID>>> fingers;
    // A mouse sends many small motions a frame; a touch screen reports the finger once a frame,
    // and drags that step by distance expect that. So motions are
    // gathered and the latest is passed on once per frame, or before the button's next change.
    bool movePending = false;
    Vec2 pendingMove;
    DrawList list;
    int failedShots = 0; // a script's shots that could not be saved fail the run at its end
};

// The frame's size in pixels: the device's output, else the size the window was opened at.
Size frameSize(const Platform& p);
// Refits the view when the window's shape changed.
void updateFrameSize(Platform& p);
// The delegate hears each change once, however many platform events announce it.
void enterBackground(Platform& p);
void enterForeground(Platform& p);
// Draws the scene on stage into the device.
void drawScene(Platform& p);

} // namespace engine::detail
