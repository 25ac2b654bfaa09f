// The placeholder start-up: a 320 x 480 portrait design space filling the screen, the looping
// music, and the placeholder scene; background and foreground pause and resume both.
#include "app/PlaceholderDelegate.h"

#include "app/PlaceholderScene.h"
#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/platform/AudioEngine.h"

namespace {
// Sets up the display, runs a single scene and starts the looping music, talking to the engine
// directly without the stored sound options. The callbacks then stop and restart the director's
// animation and the music together.
const char* const kMusic = "res/sounds/bgm.mp3";
}

void PlaceholderDelegate::initGLContextAttrs() { engine::GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8}); }

bool PlaceholderDelegate::applicationDidFinishLaunching()
{
    auto* director = engine::Director::getInstance();
    // Held by a counted reference, so one variable serves both a view the director already has and
    // one created here.
    engine::RefPtr<engine::GLView> view = director->getOpenGLView();
    if (!view) {
        view = engine::GLView::create("Mirrowend");
        director->setOpenGLView(view);
    }
    director->setAnimationInterval(1.0 / 60);
    view->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
    director->runWithScene(PlaceholderScene::create());
    engine::AudioEngine::getInstance()->playBackgroundMusic(kMusic, true);
    return true;
}

void PlaceholderDelegate::applicationDidEnterBackground()
{
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void PlaceholderDelegate::applicationWillEnterForeground()
{
    engine::Director::getInstance()->startAnimation();
    // Resumes without any condition, since no player pause or music switch is kept here.
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}
