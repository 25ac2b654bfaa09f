// The director: the one running scene, the frame clock, the view, and the scheduler, action
// manager and input dispatcher that every node shares.
#include "engine/director/Director.h"

#include "engine/render/DrawList.h"
#include "engine/render/GLView.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Touch.h"

#include <memory>

namespace engine {

struct Director::State {
    RefPtr<GLView> view;
    RefPtr<Scene> running;
    RefPtr<Scene> pending;
    float contentScaleFactor = 1;
    bool displayStats = false;
    double animationInterval = 1.0 / 60;
    bool animating = true;
    bool ending = false;
    double totalTime = 0;
    float deltaTime = 0;
    unsigned totalFrames = 0;
    std::unique_ptr<ActionManager> actions = std::make_unique<ActionManager>();
    std::unique_ptr<Scheduler> scheduler = std::make_unique<Scheduler>();
    std::unique_ptr<EventDispatcher> dispatcher = std::make_unique<EventDispatcher>();
};

Director::Director() : s_(new State)
{
    s_->scheduler->setActionManager(s_->actions.get());
}

Director* Director::getInstance()
{
    // Never destroyed: nodes that die during the program's exit still reach their managers.
    static Director* director = new Director;
    return director;
}

void Director::setOpenGLView(GLView* view)
{
    s_->view = view;
}
GLView* Director::getOpenGLView() const
{
    return s_->view.get();
}

Size Director::getWinSize() const
{
    return s_->view ? s_->view->getDesignResolutionSize() : Size(320, 480);
}
Size Director::getVisibleSize() const
{
    return s_->view ? s_->view->getVisibleSize() : getWinSize();
}
Vec2 Director::getVisibleOrigin() const
{
    return s_->view ? s_->view->getVisibleOrigin() : Vec2(0, 0);
}

void Director::setContentScaleFactor(float f)
{
    if (f > 0) s_->contentScaleFactor = f;
}
float Director::getContentScaleFactor() const
{
    return s_->contentScaleFactor;
}
void Director::setDisplayStats(bool on)
{
    s_->displayStats = on;
}
bool Director::isDisplayStats() const
{
    return s_->displayStats;
}
void Director::setAnimationInterval(double seconds)
{
    if (seconds > 0) s_->animationInterval = seconds;
}
double Director::getAnimationInterval() const
{
    return s_->animationInterval;
}

void Director::runWithScene(Scene* scene)
{
    s_->pending = scene;
}
Scene* Director::getRunningScene() const
{
    return s_->running.get();
}

void Director::stopAnimation()
{
    s_->animating = false;
}
void Director::startAnimation()
{
    s_->animating = true;
}
bool Director::isAnimating() const
{
    return s_->animating;
}
void Director::end()
{
    s_->ending = true;
}
bool Director::isEnding() const
{
    return s_->ending;
}

void Director::mainLoop(float dt)
{
    if (s_->pending) {
        RefPtr<Scene> next = std::move(s_->pending);
        s_->pending = nullptr;
        if (s_->running && s_->running != next) {
            RefPtr<Scene> old = std::move(s_->running);
            old->onExit();
            old->cleanup();
        }
        s_->running = next;
        if (!next->isRunning()) next->onEnter();
    }
    s_->deltaTime = dt;
    s_->totalTime += dt;
    ++s_->totalFrames;
    s_->scheduler->update(dt);
}

void Director::drawScene(DrawList& list)
{
    RefPtr<Scene> scene = s_->running;
    if (scene) scene->visit(list, AffineTransform::identity(), Color3B::white(), 255);
}

double Director::getTotalTime() const
{
    return s_->totalTime;
}
float Director::getDeltaTime() const
{
    return s_->deltaTime;
}
unsigned Director::getTotalFrames() const
{
    return s_->totalFrames;
}

Scheduler* Director::getScheduler() const
{
    return s_->scheduler.get();
}
ActionManager* Director::getActionManager() const
{
    return s_->actions.get();
}
EventDispatcher* Director::getEventDispatcher() const
{
    return s_->dispatcher.get();
}

void Director::reset()
{
    s_->pending = nullptr;
    if (RefPtr<Scene> old = std::move(s_->running)) {
        s_->running = nullptr;
        old->onExit();
        old->cleanup();
    }
    // Fresh managers, as at start: nothing scheduled, no action, no listener. Nodes reach them
    // through the director, so none keeps a pointer to the old ones.
    s_->actions = std::make_unique<ActionManager>();
    s_->scheduler = std::make_unique<Scheduler>();
    s_->scheduler->setActionManager(s_->actions.get());
    s_->dispatcher = std::make_unique<EventDispatcher>();
    s_->view = nullptr;
    s_->contentScaleFactor = 1;
    s_->displayStats = false;
    s_->animationInterval = 1.0 / 60;
    s_->animating = true;
    s_->ending = false;
    s_->totalTime = 0;
    s_->deltaTime = 0;
    s_->totalFrames = 0;
}

} // namespace engine
