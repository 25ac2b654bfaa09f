// Start-up and the background / foreground call-backs.
#include "scene/AppDelegate.h"

#include "app/AudioManager.h"
#include "app/DailyRecords.h"
#include "app/DisplayConfig.h"
#include "app/GameManager.h"
#include "app/PuzzleBoards.h"
#include "app/StringManager.h"
#include "engine/core/Log.h"
#include "engine/core/ParseInteger.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/render/GLView.h"
#include "generator/DailyPuzzle.h"
#include "generator/EndlessLevels.h"
#include "generator/PuzzleCode.h"
#include "levels/PatternManager.h"
#include "scene/MainScene.h"

#include <algorithm>
#include <climits>
#include <string>

#ifndef MIRROWEND_VERSION
#define MIRROWEND_VERSION "dev"
#endif
// Where an installed game keeps res/; the build sets it from its install prefix.
#ifndef MIRROWEND_INSTALL_DATADIR
#define MIRROWEND_INSTALL_DATADIR "/usr/local/share/mirrowend"
#endif

namespace {
const char* const kTitle = "Mirrowend";

// A level number as typed: digits only (after an optional sign), from 1 to INT_MAX.
bool parseLevelNumber(const std::string& s, int& out)
{
    long long v = 0;
    if (!engine::parseInteger(s, 1, INT_MAX, v)) return false;
    out = static_cast<int>(v);
    return true;
}
} // namespace

engine::ApplicationInfo AppDelegate::getApplicationInfo()
{
    engine::ApplicationInfo info;
    info.name = "mirrowend";
    info.version = MIRROWEND_VERSION;
    info.title = kTitle;
    info.dataDirectoryName = "mirrowend";
    // --lang names a language as its file under res/locales does; the engine reports the ISO code.
    // The options offer them in this order; "zh" is Simplified Chinese, "pt" Brazilian Portuguese.
    info.languages = {{"en", "en"}, {"kr", "ko"}, {"ja", "ja"}, {"zh", "zh"},
                      {"es", "es"}, {"pt", "pt"}, {"fr", "fr"}, {"de", "de"}};
    info.resourceRootVariable = "MIRROWEND_ROOT";
    info.installDataDirectory = MIRROWEND_INSTALL_DATADIR;
    // Whether the level is unlocked is known only once the settings are read: see checkOptions.
    startLevel_ = 0;
    info.options.push_back({"--level", "N",
                            "open level N's board at start (1 to the furthest unlocked level)",
                            [this](const std::string& value, std::string& error) {
                                if (parseLevelNumber(value, startLevel_)) return true;
                                error = "--level needs a level number of 1 or more" +
                                        (value.empty() ? std::string() : ", not '" + value + "'");
                                return false;
                            }});
    info.options.push_back({"--puzzle", "CODE", "play the board a puzzle code names",
                            [this](const std::string& value, std::string& error) {
                                PuzzleRequest request;
                                if (!PuzzleCode::decode(value, &request, &error)) return false;
                                puzzle_ = request;
                                hasPuzzle_ = true;
                                return true;
                            }});
    // The day's puzzle follows the local date; scripts and tests set the date instead.
    info.options.push_back(
        {"--today", "YYYY-MM-DD", "take this date as today's (the day's puzzle)",
         [](const std::string& value, std::string& error) {
             int64_t day = 0;
             if (!DailyPuzzle::parseDate(value, &day)) {
                 error = "--today needs a date YYYY-MM-DD from 0001-01-01 to 9999-12-31, not '" + value + "'";
                 return false;
             }
             DailyRecords::getInstance()->setToday(day);
             return true;
         }});
    return info;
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

bool AppDelegate::checkOptions(const engine::ApplicationOptions& /*options*/, std::string& error)
{
    auto* game = GameManager::getInstance();
    if (hasPuzzle_) {
        // Made before the window opens: there is nothing else to show meanwhile.
        if (!PuzzleBoards::getInstance()->makeNow(puzzle_, &error)) {
            error = "--puzzle " + PuzzleCode::encode(puzzle_) + ": " + error;
            return false;
        }
        game->setStartLevel(PatternManager::kPuzzleLevel);
        return true;
    }
    if (startLevel_ == 0) return true;
    // Endless levels after the catalogue are made from their number, so any unlocked one can open.
    const int furthest = std::min(game->getSavedLevel(1), EndlessLevels::kLastLevel);
    if (startLevel_ > furthest) {
        error = "--level needs a level from 1 to " + std::to_string(furthest) +
                " (the furthest unlocked), not " + std::to_string(startLevel_);
        return false;
    }
    game->setStartLevel(startLevel_);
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
