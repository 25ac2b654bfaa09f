// A stand-in for the game's start-up until the real one lands: sets up the display, starts the
// music and runs the placeholder scene.
#pragma once

#include "engine/platform/Application.h"

class PlaceholderDelegate : public engine::ApplicationDelegate {
public:
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
