// The engine demo's start-up: sets up the display, starts the music and runs the demo scene.
// It exercises the engine's program glue with a scene whose behaviour stays fixed.
#pragma once

#include "engine/platform/Application.h"

class DemoDelegate : public engine::ApplicationDelegate {
  public:
    engine::ApplicationInfo getApplicationInfo() override;
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
