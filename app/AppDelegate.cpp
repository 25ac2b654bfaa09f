// Start-up and the background / foreground call-backs.
#include "app/AppDelegate.h"

#include "app/AudioManager.h"
#include "app/DisplayConfig.h"
#include "app/GameManager.h"
#include "engine/base/Director.h"
#include "engine/base/FileUtils.h"
#include "engine/base/GLView.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "scene/MainScene.h"

void AppDelegate::initGLContextAttrs()
{
    engine::GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8});
}

bool AppDelegate::applicationDidFinishLaunching()
{
    // Without its resources the game would only show a black screen; the resource root's log line
    // has said where it looked.
    if (!engine::FileUtils::getInstance()->getResourceRootProblem().empty()) return false;
    initOpenGL();
    initDirector();
    initMultiResolution();
    return initBeginScene();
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
    if (!director->getOpenGLView()) {
        auto view = engine::GLView::create("Mirrowend");
        director->setOpenGLView(view);
    }
    // The same picture as the desktop entry's icon (a failure is logged and costs nothing more).
    engine::Application::getInstance()->setWindowIcon(engine::FileUtils::getInstance()->getResourceRoot() +
                                                      "/res/icons/mirrowend-64.png");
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
    view->setDesignResolutionSize(kDesignResolutionSize.width, kDesignResolutionSize.height,
                                  engine::ResolutionPolicy::NoBorder);
    const ResolutionSet& set = chooseResolutionSet(view->getFrameSize().height);
    director->setContentScaleFactor(contentScaleFactorOf(set));
    engine::FileUtils::getInstance()->setSearchPaths({set.directory});
    const engine::Size frame = view->getFrameSize();
    engine::log("Resolution set %s, content scale %.4f, for a %.0f x %.0f frame", set.directory,
                contentScaleFactorOf(set), frame.width, frame.height);
}

bool AppDelegate::initBeginScene()
{
    if (!GameManager::getInstance()->loadResources()) {
        engine::log("The game cannot start without its sprite atlas");
        return false;
    }
    auto scene = MainScene::createScene();
    engine::Director::getInstance()->runWithScene(scene);
    return true;
}
