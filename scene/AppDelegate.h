// The application delegate: brings up the display, picks the art resolution set by the frame
// height, loads the shared resources and runs the game's one scene; pauses and resumes with
// the application.
#pragma once

#include "engine/platform/Application.h"
#include "generator/PuzzleRequest.h"

class AppDelegate : public engine::ApplicationDelegate {
  public:
    // The game's name, languages and resource places, and its own option --level N.
    engine::ApplicationInfo getApplicationInfo() override;
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // --level must name a level from 1 to the furthest unlocked one.
    bool checkOptions(const engine::ApplicationOptions& options, std::string& error) override;

    void initOpenGL();
    void initDirector();
    void initMultiResolution();
    // False when the resources every screen needs did not load.
    bool initBeginScene();

  private:
    int startLevel_ = 0;   // --level: 0 for the level map, else the level whose board opens at start
    PuzzleRequest puzzle_; // --puzzle: the board its code names, when hasPuzzle_
    bool hasPuzzle_ = false;
};
