// The demo's start-up: a 320 x 480 portrait design space filling the screen, the looping
// music, and the demo scene; background and foreground pause and resume both.
#include "tools/enginedemo/DemoDelegate.h"

#include "engine/director/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/render/GLView.h"
#include "tools/enginedemo/DemoScene.h"

#ifndef MIRROWEND_VERSION
#define MIRROWEND_VERSION "dev"
#endif

namespace {
const char* const kMusic = "res/sounds/bgm.mp3";
const char* const kTitle = "Engine demo";
} // namespace

engine::ApplicationInfo DemoDelegate::getApplicationInfo()
{
    engine::ApplicationInfo info;
    info.name = "enginedemo";
    info.version = MIRROWEND_VERSION;
    info.title = kTitle;
    info.dataDirectoryName = "enginedemo";
    // It runs from its build directory, where res/ sits beside it, or wherever this names.
    info.resourceRootVariable = "ENGINEDEMO_ROOT";
    return info;
}

void DemoDelegate::initGLContextAttrs()
{
    engine::GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8});
}

bool DemoDelegate::applicationDidFinishLaunching()
{
    auto* director = engine::Director::getInstance();
    engine::RefPtr<engine::GLView> view = director->getOpenGLView();
    if (!view) {
        view = engine::GLView::create(kTitle);
        director->setOpenGLView(view);
    }
    director->setAnimationInterval(1.0 / 60);
    view->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::NoBorder);
    director->runWithScene(DemoScene::create());
    engine::AudioEngine::getInstance()->playBackgroundMusic(kMusic, true);
    return true;
}

void DemoDelegate::applicationDidEnterBackground()
{
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void DemoDelegate::applicationWillEnterForeground()
{
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}
