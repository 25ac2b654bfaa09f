// Start-up and the background / foreground call-backs.
#include "app/AppDelegate.h"

#include "app/AudioManager.h"
#include "app/DisplayConfig.h"
#include "app/GameManager.h"
#include "engine/base/Director.h"
#include "engine/base/FileUtils.h"
#include "engine/base/GLView.h"
#include "engine/core/Log.h"
#include "scene/MainScene.h"

// Brings the game up in a fixed order and forwards background and foreground changes to the
// director and the music. The view is created first because the resolution step asks the director
// for it; the art set is chosen next, and only then are resources loaded and the first scene run.
// Going to the background stops both animation and music, and coming back restarts them.
void AppDelegate::initGLContextAttrs()
{
    engine::GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8});
}

bool AppDelegate::applicationDidFinishLaunching()
{
    initOpenGL();
    initDirector();
    initMultiResolution();
    initBeginScene();
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    engine::Director::getInstance()->stopAnimation();
    AudioManager::getInstance()->pauseMusicSystem();
}

void AppDelegate::applicationWillEnterForeground()
{
    engine::Director::getInstance()->startAnimation();
    AudioManager::getInstance()->resumeMusicSystem();
}

void AppDelegate::initOpenGL()
{
    auto* director = engine::Director::getInstance();
    // A view the director already holds is kept, so a window is made only when there is none.
    if (!director->getOpenGLView()) {
        auto view = engine::GLView::create("Mirrowend");
        director->setOpenGLView(view);
    }
}

void AppDelegate::initDirector()
{
    auto* director = engine::Director::getInstance();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
}

void AppDelegate::initMultiResolution()
{
    auto* director = engine::Director::getInstance();
    auto* view = director->getOpenGLView();
    view->setWidestVisibleAspect(kWidestVisibleAspect);
    view->setDesignResolutionSize(kDesignResolutionSize.width, kDesignResolutionSize.height,
                                  engine::ResolutionPolicy::NoBorder);
    // The frame height alone picks the set: a frame 1920 high is above 1024, so it takes HDR, and
    // the content scale becomes 2048 / 480, about 4.2667.
    const ResolutionSet& set = chooseResolutionSet(view->getFrameSize().height);
    director->setContentScaleFactor(contentScaleFactorOf(set));
    // Must come before initBeginScene, whose loadResources asks for the atlas by its bare file
    // name.
    engine::FileUtils::getInstance()->setSearchPaths({set.directory});
    const engine::Size frame = view->getFrameSize();
    engine::log("Resolution set %s, content scale %.4f, for a %.0f x %.0f frame", set.directory,
                contentScaleFactorOf(set), frame.width, frame.height);
}

void AppDelegate::initBeginScene()
{
    GameManager::getInstance()->loadResources();
    auto scene = MainScene::createScene();
    engine::Director::getInstance()->runWithScene(scene);
}
