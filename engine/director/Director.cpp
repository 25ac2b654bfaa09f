// The director: starts and ends the scene on stage, keeps the frame clock and drives the frame;
// the view, the managers and the scene on stage are the stage's, which it reaches for the nodes.
#include "engine/director/Director.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Stage.h"

namespace engine {

// Holds the director's own state, namely the waiting scene, the loop flags and the frame clock,
// while the view, managers and running scene are fetched from the Stage at each call. A scene
// passes from runWithScene through pending to the stage at the start of the next mainLoop, which
// then moves the clock and runs the scheduler. Drawing is a separate call, so a scene must have
// gone through mainLoop before drawScene can show it.
struct Director::State {
    RefPtr<Scene> pending;
    bool displayStats = false;
    double animationInterval = 1.0 / 60;
    bool animating = true;
    bool ending = false;
    double totalTime = 0;
    float deltaTime = 0;
    unsigned totalFrames = 0;
};

Director::Director() : s_(new State) {}

Director* Director::getInstance()
{
    // Never destroyed: nodes that die during the program's exit still reach their managers.
    static Director* director = new Director;
    return director;
}

void Director::setOpenGLView(GLView* view)
{
    Stage::getInstance()->setView(view);
}
GLView* Director::getOpenGLView() const
{
    return Stage::getInstance()->getView();
}

Size Director::getWinSize() const
{
    return Stage::getInstance()->getWinSize();
}
Size Director::getVisibleSize() const
{
    return Stage::getInstance()->getVisibleSize();
}
Vec2 Director::getVisibleOrigin() const
{
    return Stage::getInstance()->getVisibleOrigin();
}

void Director::setContentScaleFactor(float f)
{
    Stage::getInstance()->setContentScaleFactor(f);
}
float Director::getContentScaleFactor() const
{
    return Stage::getInstance()->getContentScaleFactor();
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
    // Zero and negative intervals are ignored and the previous one stays.
    if (seconds > 0) s_->animationInterval = seconds;
}
double Director::getAnimationInterval() const
{
    return s_->animationInterval;
}

void Director::runWithScene(Scene* scene)
{
    // Pending retains the scene, so the caller may drop its own reference before the next frame. A
    // second call before that frame replaces the first scene, which then never enters.
    s_->pending = scene;
}
Scene* Director::getRunningScene() const
{
    return Stage::getInstance()->getRunningScene();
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
    // Only raises a flag, which stays up until reset; mainLoop does not look at it.
    s_->ending = true;
}
bool Director::isEnding() const
{
    return s_->ending;
}

void Director::mainLoop(float dt)
{
    Stage* stage = Stage::getInstance();
    if (s_->pending) {
        // The move empties pending before any scene callback runs, so a runWithScene made from
        // onExit or onEnter is kept for the following frame.
        RefPtr<Scene> next = std::move(s_->pending);
        s_->pending = nullptr;
        // This reference keeps the old scene alive through onExit and cleanup after the stage has
        // let go of it.
        RefPtr<Scene> old = stage->getRunningScene();
        if (old && old != next) {
            stage->setRunningScene(nullptr);
            old->onExit();
            old->cleanup();
            old = nullptr;
        }
        stage->setRunningScene(next.get());
        // Running the scene already on stage skips the exit above, and this test keeps it from
        // entering twice.
        if (!next->isRunning()) next->onEnter();
    }
    // The clock moves before the scheduler runs, so scheduled calls see this frame included: with
    // dt 0.5 on the first frame they read a total of 0.5. A scene entering above still reads the
    // previous frame's clock.
    s_->deltaTime = dt;
    s_->totalTime += dt;
    ++s_->totalFrames;
    stage->getScheduler()->update(dt);
}

void Director::drawScene(DrawList& list)
{
    // Holds the scene for the whole visit, even if the stage changes scenes meanwhile.
    RefPtr<Scene> scene = Stage::getInstance()->getRunningScene();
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
    return Stage::getInstance()->getScheduler();
}
ActionManager* Director::getActionManager() const
{
    return Stage::getInstance()->getActionManager();
}
EventDispatcher* Director::getEventDispatcher() const
{
    return Stage::getInstance()->getEventDispatcher();
}

void Director::reset()
{
    s_->pending = nullptr;
    Stage* stage = Stage::getInstance();
    // The scene must exit and clean up before the stage is reset, while the managers it used are
    // still in place.
    if (RefPtr<Scene> old = stage->getRunningScene()) {
        stage->setRunningScene(nullptr);
        old->onExit();
        old->cleanup();
    }
    // Fresh managers, no view, scale 1, as at start.
    stage->reset();
    s_->displayStats = false;
    s_->animationInterval = 1.0 / 60;
    s_->animating = true;
    s_->ending = false;
    s_->totalTime = 0;
    s_->deltaTime = 0;
    s_->totalFrames = 0;
}

} // namespace engine
