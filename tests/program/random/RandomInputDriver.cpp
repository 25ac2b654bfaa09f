// The impatient player: what it taps, when, and what it checks. Input goes through the real
// script parser and reaches the game the way the headless program delivers it, so a session's
// script replays in the program frame for frame.
#include "RandomInputDriver.h"

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "app/StringManager.h"
#include "board/PlayLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Script.h"
#include "engine/platform/ScriptCursor.h"
#include "engine/render/DrawList.h"
#include "engine/render/GLView.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "levels/PatternManager.h"
#include "scene/AppDelegate.h"
#include "scene/MainScene.h"
#include "screens/ClearLayer.h"
#include "screens/HelpLayer.h"
#include "screens/HudLayer.h"
#include "screens/LevelSelectLayer.h"
#include "screens/OptionLayer.h"
#include "ui/MessageBoxLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Used twice and must agree: frames() turns frames into seconds with it, and play() has the script
// parser turn seconds back into frames with it.
constexpr int kFps = 60;
constexpr float kFrame = 1.0f / kFps;
// The slot type that solveDrag() leaves out when it turns a level's row into a path.
constexpr int kObstacle = 15;

engine::Director* director()
{
    return engine::Director::getInstance();
}

// A node is on show only if it and every ancestor are visible, since hiding a layer leaves its
// children's own flags alone. A null node counts as shown, because the loop never runs, so callers
// test for null first.
bool isShown(const engine::Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The node's box in world coordinates; the screens only move, they never scale.
engine::Rect worldBox(const engine::Node* node)
{
    // The bounding box is in the parent's coordinates, so the parent, not the node itself,
    // converts its origin; a node without a parent is already in world coordinates. The size is
    // passed on unconverted.
    const engine::Rect box = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    return {parent ? parent->convertToWorldSpace(box.origin) : box.origin, box.size};
}

engine::Vec2 centre(const engine::Rect& r)
{
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

// Stricter than getDisplay(): a layer on its way out no longer counts. So one modal screen may
// slide away while the next comes in without checkScreens() calling that two at once.
bool isUp(const BaseLayer* layer)
{
    return layer && layer->getDisplay() && !layer->isLeaving();
}

// The point held inside the frame, as the program holds every scripted touch: a swipe that runs
// off the screen stops at its edge there, and must here too, or the map scrolls further.
engine::Vec2 heldInFrame(const engine::Vec2& point)
{
    engine::GLView* view = director()->getOpenGLView();
    if (!view) return point;
    const engine::Size frame = view->getFrameSize();
    // Frame y grows downwards and design y upwards, so the frame's bottom left corner (0, height)
    // gives the lowest design point and its top right corner (width, 0) the highest. Swapping them
    // would break std::clamp, which needs low <= high.
    const engine::Vec2 low = view->frameToDesign(engine::Vec2(0, frame.height));
    const engine::Vec2 high = view->frameToDesign(engine::Vec2(frame.width, 0));
    return {std::clamp(point.x, low.x, high.x), std::clamp(point.y, low.y, high.y)};
}

// A script line that waits n frames, written in seconds: 36 frames become "wait 0.600000". Zero or
// fewer give an empty string, which callers can append without effect.
std::string frames(int n)
{
    if (n <= 0) return {};
    char text[48];
    std::snprintf(text, sizeof text, "wait %.6f\n", static_cast<double>(n) / kFps);
    return text;
}

} // namespace

// Holds a box in world coordinates as it stood when visibleTargets() gathered it. It does not
// follow its node, so it is good only until the next frame runs.
struct RandomInputDriver::Target {
    engine::Rect box;
};

// The seed is read from options_, as the parameter has been moved from by then. That needs
// options_ to be declared before random_ in the class, because members are initialised in
// declaration order.
RandomInputDriver::RandomInputDriver(RandomInputOptions options)
    : options_(std::move(options)), random_(options_.seed)
{
}

RandomInputDriver::~RandomInputDriver() = default;

// Looked up afresh on each call, since startSession() replaces the scene; do not keep the pointer
// across sessions. It is null while no scene runs, or when the scene's first child is not a
// MainScene.
MainScene* RandomInputDriver::mainScene() const
{
    engine::Scene* scene = director()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<MainScene*>(scene->getChildren().at(0));
}

// ---- the platform around the game ----

std::string RandomInputDriver::dataDir() const
{
    if (!options_.sharedDataDir.empty()) return options_.sharedDataDir;
    return (std::filesystem::path(options_.workDir) / "data").string();
}

void RandomInputDriver::setUp()
{
    namespace fs = std::filesystem;
    const fs::path data = dataDir();
    // Only the driver's own directory is emptied, and only there is a start level written below. A
    // shared one is used by other copies too, so its contents stay as found.
    if (options_.sharedDataDir.empty()) fs::remove_all(data);
    fs::create_directories(data);
    if (options_.savedLevel > 1 && options_.sharedDataDir.empty())
        std::ofstream(data / "settings.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">"
               "<dict><key>IMAGECACHE_STD</key><integer>"
            << options_.savedLevel << "</integer></dict></plist>\n";
    engine::UserDefault::setDataDirectory(data.string());
    engine::setLogToStderr(false);
    // Log lines are sent on as trace lines, so they reach the invariants through the same queue
    // and in their order among the game's events.
    engine::setLogSink([](const std::string& line) { engine::trace::emit("log " + line); });
    engine::trace::setClock([] { return director()->getTotalTime(); });
    // The capture only queues the line; takeLines() judges it once the game's call has returned.
    // The lambda holds this, so tearDown() has to remove it before the driver is destroyed.
    engine::trace::setCapture([this](const std::string& line) { pendingLines_.push_back(line); });
    engine::GLView::setPlatformHooks(nullptr, nullptr);
    // Shots need the pictures themselves; without them the size-only textures will do.
    if (options_.shotEvery > 0) {
        device_ = engine::SdlRenderDevice::createOffscreen(options_.frameWidth, options_.frameHeight);
        engine::RenderDevice::setCurrent(device_.get());
    }
    delegate_ = std::make_unique<AppDelegate>();
    delegate_->initGLContextAttrs();
    // The pattern manager is a singleton and may still be filled from an earlier driver in this
    // process, so the catalogue is built only when it is empty.
    if (PatternManager::getInstance()->getCount() == 0) PatternManager::getInstance()->onCreatePatterns();
    StringManager::getInstance()->onInitialize();
}

// The order matters: the scene goes first, then the caches its sprites drew from, then the current
// device pointer, and only then the device, so that no current pointer is left to a destroyed one.
// Removing the trace hooks and the log sink stops later tests from calling into this driver.
void RandomInputDriver::tearDown()
{
    director()->reset();
    engine::SpriteFrameCache::getInstance()->removeAll();
    engine::TextureCache::getInstance()->removeAll();
    engine::RenderDevice::setCurrent(nullptr);
    device_.reset();
    engine::AudioEngine::getInstance()->close();
    engine::trace::setCapture(nullptr);
    engine::trace::setClock(nullptr);
    engine::setLogSink(nullptr);
    engine::setLogToStderr(true);
    // The selected level lives in a singleton and would otherwise carry over into the next test.
    GameManager::getInstance()->setSelectLevel(0);
}

// As the program starts: a view of the frame, the art set of its height, the first scene and
// the start frame. The catalogue and the texts outlive a session as they outlive nothing in
// the program, where every session is a process of its own.
void RandomInputDriver::startSession()
{
    ++session_;
    // A new process starts with its music neither paused by the player nor playing.
    if (AudioManager::getInstance()->isPausedMusic()) AudioManager::getInstance()->resumeMusic();
    engine::AudioEngine::getInstance()->open(true);
    pendingLines_.clear();
    sessionTrace_.clear();
    director()->reset();
    auto view = engine::GLView::create("Mirrowend");
    // The frame size has to be known before the delegate's calls below, because
    // initMultiResolution() works from it.
    view->setFrameSize(static_cast<float>(options_.frameWidth), static_cast<float>(options_.frameHeight));
    director()->setOpenGLView(view);
    delegate_->initOpenGL();
    delegate_->initDirector();
    delegate_->initMultiResolution();
    // The frame cache is shared by all sessions of a run, so the sheet is loaded in the first one
    // only, after the art set is chosen. tearDown() empties the cache, and the next driver counts
    // from session 1 again.
    if (session_ == 1) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images.plist");
    // Each session's seed comes from the driver's own generator, so options_.seed fixes them all.
    // The game draws from a separate one, Random::shared(), which lets the program repeat a
    // session from sessionSeed_ alone.
    sessionSeed_ = random_() >> 1; // the program takes seeds up to the largest signed value
    engine::Random::shared().seed(sessionSeed_);
    GameManager::getInstance()->setSelectLevel(0);
    namespace fs = std::filesystem;
    const fs::path settings = fs::path(dataDir()) / "settings.plist";
    const fs::path kept = fs::path(options_.workDir) / "session-settings.plist";
    // The copy is what fail() tells the reader to replay from, so it has to be made before the
    // first frame can store anything. The old copy goes first: if there are no settings to copy, a
    // missing file then means an empty start, not the previous session's state.
    fs::remove(kept);
    std::error_code ec; // another copy may be replacing the file just now
    fs::copy_file(settings, kept, ec);
    // A new process reads the settings afresh, with what another copy stored meanwhile.
    engine::UserDefault::setDataDirectory(dataDir());
    // Told before the first scene runs, so that lines traced during the start are judged against
    // this session's saved level. It has to follow setDataDirectory(), which makes that level the
    // one now on disk.
    invariants_.onSessionStart(GameManager::getInstance()->getSavedLevel(1));
    director()->runWithScene(MainScene::createScene());
    // The start frame has zero length: it sets up the scene without moving game time, and
    // playedSeconds_ does not count it.
    director()->mainLoop(0.0f);
    takeLines();
    script_.clear();
    inBackground_ = false;
}

// Hands the queued lines to the invariants in order and adds them to the session's trace, whose
// growth play() measures. onLine() must not cause a trace line itself: the capture would append to
// pendingLines_ while this loop walks it.
void RandomInputDriver::takeLines()
{
    for (const auto& line : pendingLines_) {
        invariants_.onLine(line);
        sessionTrace_ += line + "\n";
    }
    pendingLines_.clear();
}

// The event count is the number asked for, not the number played, so a run that fails early still
// shows the full figure.
std::string RandomInputDriver::getSummary() const
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "seed %llu: %d events, %.0f s of game time, %d sessions, %d solves, %d result screens, "
                  "%d screen changes, %d quits, saved level %d, %d shots",
                  static_cast<unsigned long long>(options_.seed), options_.events, playedSeconds_, session_,
                  getSolves(), getResults(), getChanges(), quits_, getSavedLevel(), shots_);
    return text;
}

void RandomInputDriver::runFrame()
{
    // In the background frames pass without game time, as in the program.
    if (director()->isAnimating()) {
        director()->mainLoop(kFrame);
        playedSeconds_ += kFrame;
    }
    takeLines();
    if (failure_.empty()) {
        // Screens are checked after every frame, so a clash that lasts a single frame is caught
        // too. Only the first failure is kept, as later ones may merely follow from it.
        if (std::string broken = checkScreens(); !broken.empty()) failure_ = broken;
    }
}

// Plays script lines against the running game and returns false once a failure is known. Empty
// lines do nothing, so a gesture that came out empty can be passed straight in.
bool RandomInputDriver::play(const std::string& lines)
{
    if (lines.empty()) return failure_.empty();
    // Recorded before parsing, so that the script fail() writes out also contains a line the
    // parser refused.
    script_ += lines;
    engine::Script script;
    std::string error;
    if (!script.parse(lines, kFps, error)) {
        failure_ = "the driver wrote a bad script line: " + error;
        return false;
    }
    engine::EventDispatcher* input = director()->getEventDispatcher();
    // Script points count from the visible origin, which point() subtracted and this adds back.
    // With an origin of (20, 0), world point (155, 240) is written "135 240" and becomes (155,
    // 240) again here.
    const engine::Vec2 origin = director()->getVisibleOrigin();
    engine::ScriptCursor cursor(script);
    for (engine::ScriptStep step; cursor.next(step);) {
        // Once the game is ending or a check has failed, the remaining steps are dropped, so no
        // input reaches a game that has quit.
        if (director()->isEnding() || !failure_.empty()) break;
        const engine::Vec2 at = heldInFrame(origin + step.point);
        // While a touch is down, a touch of another finger (or the same finger down again, its
        // lift lost) must set off nothing at all: no press fires for a touch but its own.
        const bool isTouch = step.kind == engine::ScriptStep::Kind::Down ||
                             step.kind == engine::ScriptStep::Kind::Move ||
                             step.kind == engine::ScriptStep::Kind::Up;
        // Read before the step is dispatched, because a down or an up changes the owner; a
        // negative id means no touch is held. With finger 0 holding, its own move or up is not
        // foreign, but a second down of finger 0 is, and so is anything from finger 1.
        const int owner = input->getTouchId();
        const bool foreign =
            isTouch && owner >= 0 && (step.kind == engine::ScriptStep::Kind::Down || owner != step.finger);
        const size_t tracedBefore = sessionTrace_.size();
        switch (step.kind) {
        case engine::ScriptStep::Kind::Frames:
            for (long long i = 0; i < step.frames && failure_.empty() && !director()->isEnding(); ++i)
                runFrame();
            break;
        case engine::ScriptStep::Kind::Down:
            // Half of the quit test: the press must start on a visible yes, and the Up case below
            // keeps the flag only if the release is there too. Foreign touches leave it alone,
            // since they may not press anything.
            if (!foreign) quitTapped_ = isQuitYes(at);
            input->dispatchTouchBegan(at, step.finger);
            break;
        case engine::ScriptStep::Kind::Move:
            input->dispatchTouchMoved(at, step.finger);
            break;
        case engine::ScriptStep::Kind::Up:
            // Asked before the lift is dispatched, because the lift itself may close the box or
            // end the game, and isQuitYes() would then find nothing.
            if (!foreign) quitTapped_ = quitTapped_ && isQuitYes(at);
            input->dispatchTouchEnded(at, step.finger);
            break;
        case engine::ScriptStep::Kind::KeyBack:
            input->dispatchKey(engine::KeyCode::KEY_BACK, true);
            input->dispatchKey(engine::KeyCode::KEY_BACK, false);
            break;
        case engine::ScriptStep::Kind::Key: // as the program presses it; this driver writes none
            input->dispatchKey(step.key, true);
            input->dispatchKey(step.key, false);
            break;
        case engine::ScriptStep::Kind::Wheel: // as the program turns it; this driver writes none
            input->dispatchScroll(static_cast<float>(step.steps));
            break;
        case engine::ScriptStep::Kind::Text: // as the program types it; this driver writes none
            input->dispatchText(step.text);
            break;
        case engine::ScriptStep::Kind::Background:
            // The delegate hears of changes only: a second background line in a row, or a
            // foreground line without a background before it, does not reach the game.
            if (!inBackground_) delegate_->applicationDidEnterBackground();
            inBackground_ = true;
            break;
        case engine::ScriptStep::Kind::Foreground:
            if (inBackground_) delegate_->applicationWillEnterForeground();
            inBackground_ = false;
            break;
        case engine::ScriptStep::Kind::Shot:
            // The scene is drawn only when a shot is asked for; ordinary frames just advance the
            // game. run() writes shot lines only with shotEvery above zero, when setUp() has made
            // an offscreen device.
            if (engine::GLView* view = director()->getOpenGLView()) {
                engine::DrawList list;
                director()->drawScene(list);
                engine::RenderDevice::current()->drawFrame(list, *view);
                if (engine::RenderDevice::current()->saveScreenshot(step.file)) ++shots_;
            }
            break;
        case engine::ScriptStep::Kind::Quit:
            break;
        }
        // Lines set off by this step must be in sessionTrace_ before its length is compared with
        // tracedBefore. The report quotes the first new line, up to its line break, and numbers
        // fingers from 1 as scripts do, while the ids start at 0.
        takeLines();
        if (foreign && sessionTrace_.size() != tracedBefore && failure_.empty())
            failure_ =
                "finger " + std::to_string(step.finger + 1) + " set off '" +
                sessionTrace_.substr(tracedBefore, sessionTrace_.find('\n', tracedBefore) - tracedBefore) +
                "' while finger " + std::to_string(owner + 1) + " was down";
        if (director()->isEnding() && failure_.empty()) {
            // The one way out of the game: yes on the quit box, pressed and released where the
            // player can see it.
            if (step.kind != engine::ScriptStep::Kind::Up || foreign || !quitTapped_)
                failure_ = "the program quit without a tap on a visible quit box's yes";
        }
    }
    return failure_.empty();
}

// ---- what must hold on the screen ----

std::string RandomInputDriver::checkScreens() const
{
    // An empty result means that all is well. Without a main scene there is nothing to compare, so
    // that passes too.
    MainScene* main = mainScene();
    if (!main) return {};
    // The three bools add up as integers. A quit box coming up while the options panel slides out
    // gives 1 + 0 + 0 = 1, which passes; the box together with a settled help page gives 2, which
    // fails.
    const int up =
        isUp(main->getMessageBoxLayer()) + isUp(main->getOptionLayer()) + isUp(main->getHelpLayer());
    if (up > 1) return "two modal screens up at once";
    if (up > 0 && main->getHudLayer() && main->getHudLayer()->isBlindRunning())
        return "a modal screen is up while the blind changes the screen below it";
    return {};
}

bool RandomInputDriver::isQuitYes(const engine::Vec2& world) const
{
    MainScene* main = mainScene();
    if (!main) return false;
    MessageBoxLayer* box = main->getMessageBoxLayer();
    // The same layer shows other messages too, so the quit box is known by its text; its first
    // button is the yes.
    if (!isUp(box) || !box->getMessage() || !box->getButton1()) return false;
    if (box->getMessage()->getString() != StringManager::getInstance()->getString("message_quit"))
        return false;
    // Nothing drawn over it, and the part under the finger on the screen (it may be sliding in).
    if ((main->getOptionLayer() && main->getOptionLayer()->getDisplay()) ||
        (main->getHelpLayer() && main->getHelpLayer()->getDisplay()))
        return false;
    // Both tests are needed: while the box slides in, the button's rectangle can reach past the
    // screen, and a point out there is not one a finger could touch.
    return isOnScreen(world) && worldBox(box->getButton1()).containsPoint(world);
}

bool RandomInputDriver::isOnScreen(const engine::Vec2& world) const
{
    return engine::Rect(director()->getVisibleOrigin(), director()->getVisibleSize()).containsPoint(world);
}

bool RandomInputDriver::opensBrowser(const engine::Vec2& world) const
{
    MainScene* main = mainScene();
    OptionLayer* options = main ? main->getOptionLayer() : nullptr;
    // The button's place counts whether or not the panel is shown, so it is avoided even while the
    // panel is hidden or moving. For the same reason visibleTargets() does not list this button.
    return options && options->getRateButton() && worldBox(options->getRateButton()).containsPoint(world);
}

// ---- the player ----

std::string RandomInputDriver::point(const engine::Vec2& world) const
{
    const engine::Vec2 p = world - director()->getVisibleOrigin();
    char text[64];
    std::snprintf(text, sizeof text, "%.3f %.3f", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

// Gathers what a player could aim at right now. The modal screens are tried in turn, and the first
// one displayed ends the search, so nothing beneath it is offered. They are tested with
// getDisplay(), so a layer still sliding out counts. The list may be empty.
std::vector<RandomInputDriver::Target> RandomInputDriver::visibleTargets() const
{
    std::vector<Target> targets;
    MainScene* main = mainScene();
    if (!main) return targets;
    auto add = [&](const engine::Node* node) {
        if (node && isShown(node)) targets.push_back({worldBox(node)});
    };
    // A modal screen takes every touch: only its buttons count.
    if (MessageBoxLayer* box = main->getMessageBoxLayer(); box && box->getDisplay()) {
        add(box->getButton1());
        add(box->getButton2());
        return targets;
    }
    if (OptionLayer* options = main->getOptionLayer(); options && options->getDisplay()) {
        for (const engine::Node* button : {static_cast<engine::Node*>(options->getMusicButton()),
                                           static_cast<engine::Node*>(options->getSoundButton()),
                                           static_cast<engine::Node*>(options->getLeaderboardButton()),
                                           static_cast<engine::Node*>(options->getShareButton()),
                                           static_cast<engine::Node*>(options->getExitButton()),
                                           static_cast<engine::Node*>(options->getCloseButton())})
            add(button);
        return targets;
    }
    if (HelpLayer* help = main->getHelpLayer(); help && help->getDisplay()) {
        add(help->getStartButton());
        return targets;
    }
    if (HudLayer* hud = main->getHudLayer())
        for (const engine::Node* button :
             {hud->getRestartButton(), hud->getHintButton(), hud->getHelpButton(), hud->getMenuButton(),
              hud->getLevelMenuButton()})
            add(button);
    if (ClearLayer* result = main->getClearLayer()) {
        add(result->getNextButton());
        add(result->getRetryButton());
        add(result->getExitButton());
    }
    // The map's list also holds buttons scrolled out of view, and those are visible nodes all the
    // same. So a button counts only if its centre lies on the screen.
    const engine::Rect screen(director()->getVisibleOrigin(), director()->getVisibleSize());
    if (LevelSelectLayer* map = main->getLevelSelectLayer())
        for (const auto& button : map->getButtons())
            if (screen.containsPoint(centre(worldBox(button.get())))) add(button.get());
    if (PlayLayer* board = main->getPlayLayer())
        for (const auto& tile : board->getTileList())
            add(tile.get());
    return targets;
}

std::string RandomInputDriver::tapAt(const engine::Vec2& world)
{
    // A finger touches the screen only, and never the store-page button.
    if (!isOnScreen(world) || opensBrowser(world)) return {};
    return "tap " + point(world) + "\n";
}

// Only the first point is tested, because that is where the press lands. Later points may leave
// the screen, and play() then holds them at its edge. Fewer than two points give no drag, which
// also keeps the range for backAt from being empty.
std::string RandomInputDriver::dragThrough(const std::vector<engine::Vec2>& world, bool mayPressBack)
{
    if (world.size() < 2 || !isOnScreen(world.front()) || opensBrowser(world.front())) return {};
    std::uniform_int_distribution<int> pace(1, 3);
    std::bernoulli_distribution pressBack(mayPressBack ? 0.15 : 0.0);
    const size_t backAt = std::uniform_int_distribution<size_t>(1, world.size() - 1)(random_);
    const bool back = pressBack(random_);
    std::string lines = "down " + point(world.front()) + "\n" + frames(1);
    for (size_t i = 1; i < world.size(); ++i) {
        // The back key goes in before the move and while the finger is still down, so the game has
        // to cope with a screen change in the middle of a drag. It happens in about 15 % of the
        // drags that allow it.
        if (back && i == backAt) lines += "key back\n";
        lines += "move " + point(world[i]) + "\n" + frames(pace(random_));
    }
    return lines + "up " + point(world.back()) + "\n";
}

// The level's own row is its solution; sometimes only a part of it is drawn.
std::string RandomInputDriver::solveDrag()
{
    // Neither the scene nor the board is tested for null here or in boardWalk(): chooseGesture()
    // gives both a weight of zero unless there is an unsolved board.
    PlayLayer* board = mainScene()->getPlayLayer();
    PatternData* pattern = board->getPattern();
    if (!pattern) return {};
    std::vector<engine::Vec2> path;
    // The slots are joined in the order of the row, with obstacles left out. A slot that the row
    // lists twice is crossed twice.
    for (int i = 0; i < pattern->getCount(); ++i)
        if (pattern->getSlotType(i) != kObstacle)
            path.push_back(board->convertToWorldSpace(
                {board->getTilePosX(pattern->getSlotX(i)), board->getTilePosY(pattern->getSlotY(i))}));
    if (path.size() < 2) return {};
    // One drag in four is cut to a random length from two points up to the whole path, which
    // leaves boards partly drawn for later gestures to meet.
    if (std::bernoulli_distribution(0.25)(random_))
        path.resize(std::uniform_int_distribution<size_t>(2, path.size())(random_));
    // A touch on the start first cuts back whatever an earlier drag left of the path.
    std::string lines = tapAt(path.front()) + frames(2);
    return lines + dragThrough(path, true);
}

std::string RandomInputDriver::boardWalk()
{
    PlayLayer* board = mainScene()->getPlayLayer();
    const auto& tiles = board->getTileList();
    if (tiles.empty()) return {};
    // The range would be invalid for an empty list, hence the return above.
    TileNode* tile = tiles.at(std::uniform_int_distribution<int>(0, tiles.size() - 1)(random_));
    if (!tile) return {};
    int x = tile->getSlotX(), y = tile->getSlotY();
    std::vector<engine::Vec2> path{
        board->convertToWorldSpace({board->getTilePosX(x), board->getTilePosY(y)})};
    const int steps = std::uniform_int_distribution<int>(1, 7)(random_);
    std::uniform_int_distribution<int> step(-1, 1);
    // Each step changes x and y by -1, 0 or 1 independently, so the walk also goes diagonally,
    // stands still and leaves the board. From (2, 3), steps (1, 0) and (1, -1) lead to (3, 3) and
    // (4, 2). Nothing holds the slots inside the grid, so positions beyond it are asked for as
    // well.
    for (int i = 0; i < steps; ++i) {
        x += step(random_);
        y += step(random_);
        path.push_back(board->convertToWorldSpace({board->getTilePosX(x), board->getTilePosY(y)}));
    }
    return dragThrough(path, true);
}

std::string RandomInputDriver::mapSwipe()
{
    const engine::Rect screen(director()->getVisibleOrigin(), director()->getVisibleSize());
    const float x =
        screen.origin.x + screen.size.width * std::uniform_real_distribution<float>(0.2f, 0.8f)(random_);
    const float y =
        screen.origin.y + screen.size.height * std::uniform_real_distribution<float>(0.3f, 0.7f)(random_);
    // Up to half the screen's height either way, and the finger moves straight up or down, as x
    // stays fixed. A start at 0.7 with a length of 0.5 would end at 1.2 heights, which play()
    // holds at the top edge.
    const float length = screen.size.height * std::uniform_real_distribution<float>(-0.5f, 0.5f)(random_);
    const int moves = std::uniform_int_distribution<int>(2, 15)(random_);
    std::vector<engine::Vec2> path;
    for (int i = 0; i <= moves; ++i)
        path.push_back({x, y + length * static_cast<float>(i) / static_cast<float>(moves)});
    return dragThrough(path, false);
}

// A finger held on one place while another taps or drags elsewhere, or the same finger down
// twice as when its lift was lost; then the first one lifts, where it was or somewhere else.
std::string RandomInputDriver::secondFinger(const std::vector<Target>& targets)
{
    const engine::Vec2 o = director()->getVisibleOrigin();
    const engine::Size s = director()->getVisibleSize();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Each call draws a new place: in 70 % of cases the centre of a target, if there are any,
    // otherwise a point anywhere on the screen.
    auto somewhere = [&] {
        if (!targets.empty() && std::bernoulli_distribution(0.7)(random_))
            return centre(targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(random_)].box);
        return o + engine::Vec2(unit(random_) * s.width, unit(random_) * s.height);
    };
    const engine::Vec2 held = somewhere(), other = somewhere();
    // Both presses are tested. The end of the drag and the place of the last lift are not, since
    // no press begins there.
    if (!isOnScreen(held) || opensBrowser(held) || !isOnScreen(other) || opensBrowser(other)) return {};
    std::uniform_int_distribution<int> pause(0, 6);
    // Lines that name no finger belong to finger 1, which is also the one holding. So drawing 1
    // sends that finger down a second time, and 2 or 3 make a real second touch.
    const int finger = std::uniform_int_distribution<int>(1, 3)(random_); // 1: the lost lift
    const std::string named = finger == 1 ? "" : " finger " + std::to_string(finger);
    std::string lines = "down " + point(held) + "\n" + frames(1 + pause(random_));
    if (std::bernoulli_distribution(0.7)(random_)) {
        lines += "tap " + point(other) + named + "\n";
    } else {
        const engine::Vec2 to = somewhere();
        lines += "drag " + point(other) + " " + point(to) + " over 0.1" + named + "\n";
    }
    lines += frames(pause(random_));
    return lines + "up " + point(std::bernoulli_distribution(0.6)(random_) ? held : somewhere()) + "\n";
}

// Anywhere on the screen, or where a button stands whether it is shown or not.
std::string RandomInputDriver::randomTap()
{
    const engine::Vec2 o = director()->getVisibleOrigin();
    const engine::Size s = director()->getVisibleSize();
    std::vector<engine::Vec2> places;
    if (HudLayer* hud = mainScene()->getHudLayer())
        for (const engine::Node* button :
             {hud->getRestartButton(), hud->getHintButton(), hud->getHelpButton(), hud->getMenuButton(),
              hud->getLevelMenuButton()})
            if (button) places.push_back(hud->convertToWorldSpace(button->getPosition()));
    // A message box's yes, no and ok, the help page's start, the result screen's three buttons.
    const float side = 0.35f * s.width, reach = 0.7071f * side;
    for (engine::Vec2 p :
         {engine::Vec2(0.3448f * s.width, 0.38f * s.height),
          engine::Vec2(0.6556f * s.width, 0.38f * s.height), engine::Vec2(0.5f * s.width, 0.38f * s.height),
          engine::Vec2(0.5f * s.width, 0.275f * s.height),
          engine::Vec2(0.5f * s.width, 0.5f * s.height - 0.5f * side),
          engine::Vec2(0.5f * s.width - reach, 0.5f * s.height + 0.5f * side - reach),
          engine::Vec2(0.5f * s.width + reach, 0.5f * s.height + 0.5f * side - reach)})
        places.push_back(o + p);
    // The seven fixed places are in the list even without a HUD, so the index range is never
    // empty.
    if (std::bernoulli_distribution(0.5)(random_))
        return tapAt(places[std::uniform_int_distribution<size_t>(0, places.size() - 1)(random_)]);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    return tapAt(o + engine::Vec2(unit(random_) * s.width, unit(random_) * s.height));
}

std::string RandomInputDriver::chooseWait()
{
    // Most waits are short, so that much of the input lands in the middle of a change.
    const double r = std::uniform_real_distribution<double>(0, 1)(random_);
    // The shares are 35 % for 0 to 3 frames, 30 % for up to 0.6 s, 25 % for 0.6 to 1.5 s and 10 %
    // for 1.5 to 3.5 s. A draw of 0 frames gives an empty string, so the next gesture follows at
    // once.
    if (r < 0.35) return frames(std::uniform_int_distribution<int>(0, 3)(random_));
    if (r < 0.65) return frames(std::uniform_int_distribution<int>(4, 36)(random_));
    if (r < 0.9) return frames(std::uniform_int_distribution<int>(36, 90)(random_));
    return frames(std::uniform_int_distribution<int>(90, 210)(random_));
}

std::string RandomInputDriver::chooseGesture()
{
    MainScene* main = mainScene();
    if (!main) return {};
    const std::vector<Target> targets = visibleTargets();
    PlayLayer* board = main->getPlayLayer();
    // Tested with getDisplay(), as in visibleTargets(), so a modal screen that is still leaving
    // keeps board and map gestures from being chosen.
    const bool modal = (main->getMessageBoxLayer() && main->getMessageBoxLayer()->getDisplay()) ||
                       (main->getOptionLayer() && main->getOptionLayer()->getDisplay()) ||
                       (main->getHelpLayer() && main->getHelpLayer()->getDisplay());
    const bool onBoard = !modal && board && !board->isSolved();
    const bool onMap = !modal && main->getLevelSelectLayer();
    // Weights: a visible target, solving, a walk over the board, a swipe on the map, anywhere,
    // the back key, a trip to the background, two fingers at once.
    std::discrete_distribution<int> kind({targets.empty() ? 0.0 : (modal ? 60.0 : 35.0), onBoard ? 20.0 : 0.0,
                                          onBoard ? 8.0 : 0.0, onMap ? 8.0 : 0.0, modal ? 15.0 : 10.0,
                                          modal ? 15.0 : 10.0, 2.0, 6.0});
    switch (kind(random_)) {
    case 0: {
        const Target& t = targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(random_)];
        // Up to 0.3 of the box's size from its centre each way, which stays inside the box: on a
        // button 50 wide the tap lands at most 15 from the middle, 10 short of the edge.
        std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
        return tapAt(centre(t.box) +
                     engine::Vec2(jitter(random_) * t.box.size.width, jitter(random_) * t.box.size.height));
    }
    case 1:
        return solveDrag();
    case 2:
        return boardWalk();
    case 3:
        return mapSwipe();
    case 4:
        return randomTap();
    case 5:
        return "key back\n";
    case 7:
        return secondFinger(targets);
    default: {
        const std::string away = chooseWait();
        // The game stays away for at least one frame, even when the chosen wait is empty.
        return "background\n" + (away.empty() ? frames(1) : away) + "foreground\n";
    }
    }
}

std::string RandomInputDriver::fail(const std::string& what)
{
    namespace fs = std::filesystem;
    // Seed and session number are in the name, so scripts of different runs in one directory do
    // not overwrite each other. The file holds this session's lines only, which is enough because
    // the report pairs it with the session's own seed and settings.
    const fs::path script = fs::path(options_.workDir) / ("random-input-" + std::to_string(options_.seed) +
                                                          "-session-" + std::to_string(session_) + ".txt");
    std::ofstream(script) << script_;
    std::ostringstream report;
    report << "seed " << options_.seed << ", event " << event_ << " of " << options_.events << " (session "
           << session_ << "): " << what << "\n"
           << "Replay the run: MIRROWEND_RANDOM_SEED=" << options_.seed
           << " MIRROWEND_RANDOM_EVENTS=" << options_.events
           << " MIRROWEND_RANDOM_FRAME=" << options_.frameWidth << "x" << options_.frameHeight
           << " MIRROWEND_RANDOM_LEVEL=" << options_.savedLevel
           << " build/tests/program_tests --gtest_filter='RandomInput*'\n"
           << "Replay the session in the program: mkdir -p D && cp "
           << (fs::path(options_.workDir) / "session-settings.plist").string()
           << " D/settings.plist; build/mirrowend --headless --trace --seed " << sessionSeed_ << " --window "
           << options_.frameWidth << "x" << options_.frameHeight << " --data-dir D --script "
           << script.string() << "\n(no session-settings.plist: start from an empty D)";
    return report.str();
}

// Plays the whole run and returns an empty string, or the report of the first failure. A failure
// ends the loop rather than returning at once, so tearDown() runs either way.
std::string RandomInputDriver::run()
{
    setUp();
    startSession();
    std::string outcome;
    for (event_ = 1; event_ <= options_.events && outcome.empty(); ++event_) {
        // The wait first, then a gesture for what the screen shows at that moment.
        play(chooseWait());
        if (failure_.empty() && !director()->isEnding()) {
            play(chooseGesture());
            if (options_.shotEvery > 0 && event_ % options_.shotEvery == 0 && !director()->isEnding()) {
                const auto file =
                    std::filesystem::path(options_.workDir) /
                    ("shot-" + std::to_string(options_.seed) + "-" + std::to_string(event_) + ".png");
                // Played as a script line like the rest, so the shot is also in the script that
                // fail() writes.
                play("shot " + file.string() + "\n");
            }
        }
        MainScene* main = mainScene();
        // What the trace lines alone do not tell the invariants: whether the message box holds the
        // text for all levels cleared, and whether a result screen exists.
        TraceInvariants::Screens screens;
        if (main && main->getMessageBoxLayer() && main->getMessageBoxLayer()->getMessage())
            screens.allClearBoxUp = main->getMessageBoxLayer()->getMessage()->getString() ==
                                    StringManager::getInstance()->getString("message_clear_alllevel");
        screens.resultScreen = main && main->getClearLayer();
        // The time comes from the same clock that setUp() gave the trace. This check comes before
        // the session is closed below, as startSession() resets the director and with it the
        // screens.
        if (failure_.empty()) failure_ = invariants_.check(director()->getTotalTime(), screens);
        // Reaching this without a failure means play() has accepted the quit as a tap on yes. The
        // next session begins at once on the same data directory, so progress carries over as it
        // does between two starts of the program.
        if (failure_.empty() && director()->isEnding()) {
            ++quits_;
            failure_ = invariants_.onSessionEnd();
            if (failure_.empty()) startSession();
        }
        if (!failure_.empty()) outcome = fail(failure_);
    }
    tearDown();
    return outcome;
}
