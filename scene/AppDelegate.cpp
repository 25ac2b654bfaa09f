// Start-up and the background / foreground call-backs.
#include "scene/AppDelegate.h"

#include "app/AudioManager.h"
#include "app/DisplayConfig.h"
#include "app/GameManager.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/render/GLView.h"
#include "levels/PatternManager.h"
#include "scene/MainScene.h"

#include <algorithm>
#include <string>

#ifndef MIRROWEND_VERSION
#define MIRROWEND_VERSION "dev"
#endif

namespace {
const char* const kTitle = "Mirrowend";
}

engine::ApplicationInfo AppDelegate::getApplicationInfo() const
{
    // --lang names a language as its file under res/locales does; the engine reports the ISO code.
    return {"mirrowend", MIRROWEND_VERSION, kTitle, "mirrowend", {{"en", "en"}, {"kr", "ko"}}};
}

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

bool AppDelegate::checkOptions(const engine::ApplicationOptions& options, std::string& error)
{
    if (options.level == 0) return true;
    PatternManager catalogue;
    catalogue.onCreatePatterns();
    auto* game = GameManager::getInstance();
    const int furthest = std::min(game->getSavedLevel(1), catalogue.getCount());
    if (options.level > furthest) {
        error = "--level needs a level from 1 to " + std::to_string(furthest) +
                " (the furthest unlocked), not " + std::to_string(options.level);
        return false;
    }
    game->setStartLevel(options.level);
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
    if (!director->getOpenGLView()) {
        auto view = engine::GLView::create(kTitle);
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
    view->setWidestVisibleAspect(kWidestVisibleAspect);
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
