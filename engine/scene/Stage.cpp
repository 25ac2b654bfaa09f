// The stage every node shares: owns the managers, holds the view and the scene on stage.
#include "engine/scene/Stage.h"

#include "engine/render/GLView.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Touch.h"

#include <memory>

namespace engine {

// The one Stage forwards its calls to this State, which owns the three managers outright and
// shares the view and the scene through counted references. The managers exist from construction
// and are replaced together on reset, so their getters give no null; the view and the scene may be
// null, and the size getters then fall back to fixed values.
struct Stage::State {
    RefPtr<GLView> view;
    RefPtr<Scene> running;
    float contentScaleFactor = 1;
    std::unique_ptr<ActionManager> actions;
    std::unique_ptr<Scheduler> scheduler;
    std::unique_ptr<EventDispatcher> dispatcher;

    void freshManagers()
    {
        actions = std::make_unique<ActionManager>();
        scheduler = std::make_unique<Scheduler>();
        // The scheduler keeps a plain pointer to the action manager, so a new pair must be linked
        // again before the next update.
        scheduler->setActionManager(actions.get());
        dispatcher = std::make_unique<EventDispatcher>();
    }
};

Stage::Stage() : s_(new State)
{
    s_->freshManagers();
}

Stage* Stage::getInstance()
{
    // Never destroyed: nodes that die during the program's exit still reach their managers.
    static Stage* stage = new Stage;
    return stage;
}

Scheduler* Stage::getScheduler() const
{
    // Valid until reset, which destroys this scheduler and makes another.
    return s_->scheduler.get();
}
ActionManager* Stage::getActionManager() const
{
    return s_->actions.get();
}
EventDispatcher* Stage::getEventDispatcher() const
{
    return s_->dispatcher.get();
}

void Stage::setView(GLView* view)
{
    s_->view = view;
}
GLView* Stage::getView() const
{
    return s_->view.get();
}
Size Stage::getWinSize() const
{
    return s_->view ? s_->view->getDesignResolutionSize() : Size(320, 480);
}
Size Stage::getVisibleSize() const
{
    return s_->view ? s_->view->getVisibleSize() : getWinSize();
}
Vec2 Stage::getVisibleOrigin() const
{
    return s_->view ? s_->view->getVisibleOrigin() : Vec2(0, 0);
}

void Stage::setContentScaleFactor(float f)
{
    // Zero or a negative factor is ignored and the previous one stays; frames already created keep
    // the sizes they were given.
    if (f > 0) s_->contentScaleFactor = f;
}
float Stage::getContentScaleFactor() const
{
    return s_->contentScaleFactor;
}

void Stage::setRunningScene(Scene* scene)
{
    s_->running = scene;
}
Scene* Stage::getRunningScene() const
{
    return s_->running.get();
}

void Stage::reset()
{
    // The scene is let go while the old managers still exist, so nodes that die with it can still
    // reach the ones they registered with.
    s_->running = nullptr;
    s_->freshManagers();
    s_->view = nullptr;
    s_->contentScaleFactor = 1;
}

} // namespace engine
