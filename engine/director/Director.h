// The director: starts and ends the one scene, keeps the frame clock and runs the frame. The view,
// the managers and the scene on stage live on the stage below it; its getters here reach them.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class ActionManager;
class DrawList;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;

class Director {
  public:
    static Director* getInstance();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const;
    // The view's visible size and origin in design units (the design size when there is no view).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const; // the design resolution

    // Art pixels per design unit of the resolution set in use (1 for SD).
    void setContentScaleFactor(float f);
    float getContentScaleFactor() const;
    void setDisplayStats(bool on);
    bool isDisplayStats() const;
    // Seconds per frame; 1/60 by default.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const;

    // The scene runs from the next frame on; it enters the stage then.
    void runWithScene(Scene* scene);
    Scene* getRunningScene() const;

    // The frame loop: while stopped, the platform glue advances no frames.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const;
    // Asks the platform glue to end the application after the current frame.
    void end();
    bool isEnding() const;

    // One frame: starts a pending scene, advances scheduled calls and actions by dt seconds and
    // adds dt to the game clock. The platform glue calls it once per frame.
    void mainLoop(float dt);
    // Adds the running scene's triangles to the list.
    void drawScene(DrawList& list);
    // Seconds of game time since the start (advanced by mainLoop).
    double getTotalTime() const;
    float getDeltaTime() const;
    unsigned getTotalFrames() const;

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

    // Ends the scene and clears every piece of state, as at process start (tests use it).
    void reset();

  private:
    Director();
    struct State;
    State* s_;
};

} // namespace engine
