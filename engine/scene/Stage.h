// What every node on stage shares: the scheduler, the action manager and the input dispatcher,
// the view that shows the design space, the art scale, and the scene on stage. The director runs
// the frame loop above the scene graph and keeps this current; nodes ask here, never the director.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;

class Stage {
  public:
    static Stage* getInstance();

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

    void setView(GLView* view);
    GLView* getView() const;
    // The view's design resolution, visible size and origin in design units (the design size
    // 320 x 480 when there is no view).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Art pixels per design unit of the resolution set in use (1 for SD); not 0 or less.
    void setContentScaleFactor(float f);
    float getContentScaleFactor() const;

    // The scene on stage; the stage holds it. Setting one does not start or end a scene.
    void setRunningScene(Scene* scene);
    Scene* getRunningScene() const;

    // Fresh managers (nothing scheduled, no action, no listener), no view, scale 1 and no scene.
    // Nodes reach the managers through the stage, so none keeps a pointer to the old ones.
    void reset();

  private:
    Stage();
    struct State;
    State* s_;
};

} // namespace engine
