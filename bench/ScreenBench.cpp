// The cost of a frame of each screen of the real game, drawing included: the game starts as the
// program starts it, on SDL's software renderer drawing into an offscreen frame, is led to the
// screen by touches as a player's finger would, and each iteration is one whole frame (the step,
// the draw list, and every pixel drawn). The level map and level 250 are those of a player who
// has reached the last level.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/AudioEngine.h"
#include "engine/render/DrawList.h"
#include "engine/render/GLView.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "scene/AppDelegate.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// Level 250's solution, tile by tile (column, row from the bottom), from its start tile.
constexpr std::pair<int, int> kSolution250[] = {
    {3, 2}, {2, 2}, {1, 2}, {1, 3}, {1, 4}, {2, 4}, {2, 3}, {3, 3}, {4, 3}, {4, 2}, {4, 1}, {3, 1},
    {2, 1}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1}, {5, 2}, {5, 3},
    {5, 4}, {5, 5}, {4, 5}, {4, 4}, {3, 4}, {3, 5}, {2, 5}, {1, 5}, {0, 5}, {0, 4}, {0, 3}, {0, 2}};
// The tiles drawn when the finger is held mid-board.
constexpr int kHeldTiles = 29;

enum class Screen { Map, Board, BoardDragging, Help, Result };

// The game on an offscreen frame, as the program runs it headless, for the life of one benchmark.
class Stage {
  public:
    Stage(int width, int height)
    {
        setLogToStderr(false);
        dir_ = std::filesystem::temp_directory_path() / ("mirrowend-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // A player at the last level.
        std::ofstream(dir_ / "settings.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>IMAGECACHE_STD</key><integer>250</integer></dict></plist>\n";
        UserDefault::setDataDirectory(dir_.string());
        device_ = SdlRenderDevice::createOffscreen(width, height);
        RenderDevice::setCurrent(device_.get());
        const Size frame(static_cast<float>(width), static_cast<float>(height));
        GLView::setPlatformHooks([frame] { return frame; }, [](const std::string&) {});
        Random::shared().seed(1);
        AudioEngine::getInstance()->open(true);
        director()->reset();
        ok_ = device_ && delegate_.applicationDidFinishLaunching();
        if (ok_) director()->mainLoop(0);
    }
    ~Stage()
    {
        director()->reset();
        SpriteFrameCache::getInstance()->removeAll();
        TextureCache::getInstance()->removeAll();
        AudioEngine::getInstance()->close();
        GLView::setPlatformHooks(nullptr, nullptr);
        RenderDevice::setCurrent(nullptr);
        device_.reset();
        std::filesystem::remove_all(dir_);
        setLogToStderr(true);
    }
    bool ok() const { return ok_; }

    static Director* director() { return Director::getInstance(); }
    static void seconds(float s)
    {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i)
            director()->mainLoop(kFrame);
    }
    // Points are design units from the visible area's lower-left corner, as in play scripts.
    static Vec2 at(float x, float y) { return director()->getVisibleOrigin() + Vec2(x, y); }
    static void tap(float x, float y)
    {
        director()->getEventDispatcher()->dispatchTouchBegan(at(x, y));
        director()->mainLoop(kFrame);
        director()->getEventDispatcher()->dispatchTouchEnded(at(x, y));
    }
    // The centre of level 250's tile on its 6 x 6 board.
    static Vec2 tile(std::pair<int, int> cell)
    {
        return {38.7f + 38.4f * static_cast<float>(cell.first),
                118.7f + 38.4f * static_cast<float>(cell.second)};
    }
    // The finger goes down on the start tile and follows the solution for `tiles` tiles, in
    // moves of under five units, one a frame.
    static void drawPath(int tiles)
    {
        EventDispatcher* input = director()->getEventDispatcher();
        Vec2 p = tile(kSolution250[0]);
        input->dispatchTouchBegan(at(p.x, p.y));
        director()->mainLoop(kFrame);
        for (int i = 1; i < tiles; ++i) {
            const Vec2 from = tile(kSolution250[i - 1]), to = tile(kSolution250[i]);
            for (int step = 1; step <= 8; ++step) {
                const float t = static_cast<float>(step) / 8;
                p = from + (to - from) * t;
                input->dispatchTouchMoved(at(p.x, p.y));
                director()->mainLoop(kFrame);
            }
        }
    }
    static void lift()
    {
        const Vec2 p = tile(kSolution250[std::size(kSolution250) - 1]);
        director()->getEventDispatcher()->dispatchTouchEnded(at(p.x, p.y));
    }

    void goTo(Screen screen)
    {
        seconds(1);
        if (screen == Screen::Map) return;
        tap(135, 240); // level 250, the current one, in the map's middle
        seconds(2.5f);
        if (screen == Screen::Board) return;
        if (screen == Screen::Help) {
            tap(203, 439); // the HUD's help button: the level's rule with its demonstration
            seconds(2);
            return;
        }
        if (screen == Screen::BoardDragging) {
            drawPath(kHeldTiles);
            return;
        }
        drawPath(static_cast<int>(std::size(kSolution250)));
        lift();
        seconds(4);
    }

    // As a window draws: pictures stretched once and copied (each frame is still drawn whole,
    // unless `changesOnly`: then only what changed since the last frame, as a window draws it).
    void drawLikeAWindow(bool changesOnly = false)
    {
        device_->setRedrawChangesOnly(true);
        window_ = !changesOnly;
    }
    void frame()
    {
        director()->mainLoop(kFrame);
        list_.clear();
        director()->drawScene(list_);
        if (window_) device_->redrawWhole();
        device_->drawFrame(list_, *director()->getOpenGLView());
    }
    // The finger's next event while it draws level 250's path over and over: down on the start
    // tile, along the solution for the held tiles in moves of under five units, one a frame, up.
    void nextDrawingTouch()
    {
        EventDispatcher* input = director()->getEventDispatcher();
        const int movesPerTile = 8, moves = (kHeldTiles - 1) * movesPerTile;
        const int step = drawingStep_++ % (moves + 2);
        if (step == 0) {
            const Vec2 p = tile(kSolution250[0]);
            input->dispatchTouchBegan(at(p.x, p.y));
        } else if (step <= moves) {
            const int leg = (step - 1) / movesPerTile + 1;
            const float t = static_cast<float>((step - 1) % movesPerTile + 1) / movesPerTile;
            const Vec2 from = tile(kSolution250[leg - 1]), to = tile(kSolution250[leg]);
            const Vec2 p = from + (to - from) * t;
            input->dispatchTouchMoved(at(p.x, p.y));
        } else {
            const Vec2 p = tile(kSolution250[kHeldTiles - 1]);
            input->dispatchTouchEnded(at(p.x, p.y));
        }
    }
    size_t vertices() const { return list_.vertices().size(); }
    void shot(const std::string& path) { device_->saveScreenshot(path); }

  private:
    AppDelegate delegate_;
    std::unique_ptr<SdlRenderDevice> device_;
    std::filesystem::path dir_;
    DrawList list_;
    bool ok_ = false;
    bool window_ = false;
    int drawingStep_ = 0;
};

void screenFrame(benchmark::State& state, const std::string& name, Screen screen, int width, int height,
                 bool window)
{
    Stage stage(width, height);
    if (!stage.ok()) {
        state.SkipWithError("the game did not start (are the resources beside the build?)");
        return;
    }
    stage.goTo(screen);
    if (window) stage.drawLikeAWindow();
    for (auto _ : state)
        stage.frame();
    // MIRROWEND_BENCH_SHOTS=DIR keeps each screen's last frame, to see what was measured.
    if (const char* shots = std::getenv("MIRROWEND_BENCH_SHOTS"))
        stage.shot(std::string(shots) + "/" + name + "-" + std::to_string(width) + "x" +
                   std::to_string(height) + ".png");
    state.counters["vertices"] = static_cast<double>(stage.vertices());
}

// Frames as a window draws them, only where they change: the level map idle (its ring turning),
// and level 250's board while a finger draws its path again and again (a tile entered every
// eighth frame). Besides the mean, the 95th percentile of the frames' wall times.
void changedFrames(benchmark::State& state, Screen screen, bool drawing, int width, int height)
{
    Stage stage(width, height);
    if (!stage.ok()) {
        state.SkipWithError("the game did not start (are the resources beside the build?)");
        return;
    }
    stage.goTo(screen);
    stage.drawLikeAWindow(true);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (drawing) stage.nextDrawingTouch();
        stage.frame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    state.counters["max_ms"] = ms.back();
}

const bool registered = [] {
    for (auto [w, h] : {std::pair<int, int>{405, 720}, std::pair<int, int>{1080, 1920}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        benchmark::RegisterBenchmark(("BM_Changes/map_idle/" + size).c_str(), changedFrames, Screen::Map,
                                     false, w, h)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Changes/board250_drawing/" + size).c_str(), changedFrames,
                                     Screen::Board, true, w, h)
            ->Unit(benchmark::kMillisecond);
    }
    const std::pair<const char*, Screen> screens[] = {{"map", Screen::Map},
                                                      {"board250", Screen::Board},
                                                      {"board250_dragging", Screen::BoardDragging},
                                                      {"help", Screen::Help},
                                                      {"result", Screen::Result}};
    const std::pair<int, int> sizes[] = {{405, 720}, {540, 960}, {1080, 1920}};
    // "headless" draws as a script's shot does; "window" as a window draws a frame that changed all over.
    for (bool window : {false, true})
        for (auto [name, screen] : screens)
            for (auto [w, h] : sizes)
                benchmark::RegisterBenchmark(("BM_Screen/" + std::string(window ? "window/" : "headless/") +
                                              name + "/" + std::to_string(w) + "x" + std::to_string(h))
                                                 .c_str(),
                                             screenFrame, std::string(name), screen, w, h, window)
                    ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
