// The cost of one frame: the director's step (actions and scheduler) and the draw-list build of
// a scene of 300 sprites that move, scale and turn for ever, on the null render device.
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// Times one director step plus the rebuild of the draw list, with nothing drawn to a screen. The
// scene is built once outside the timed loop from sprites sharing one texture that has no pixel
// data, and their actions repeat for ever, so every iteration has movement to compute. The
// director is shared, so it is reset before and after.
class BenchTexture : public Texture {
  public:
    BenchTexture(int w, int h) : Texture(w, h, nullptr) {}
};

void BM_Frame(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Director* director = Director::getInstance();
    director->reset();
    auto texture = makeRef<BenchTexture>(256, 256);
    RefPtr<SpriteFrame> frames[4];
    // Cuts the texture into four 128-unit quarters; i = 3 gives the one at (128, 128).
    for (int i = 0; i < 4; ++i)
        frames[i] = SpriteFrame::create(
            texture, Rect(static_cast<float>(i % 2) * 128, static_cast<float>(i / 2) * 128, 128, 128), 4);

    auto scene = Scene::create();
    auto layer = Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < count; ++i) {
        auto sprite = Sprite::createWithSpriteFrame(frames[i % 4]);
        // Rows of 20: sprite 45 stands in column 5 of row 2, at (80, 64).
        sprite->setPosition(static_cast<float>(i % 20) * 16, static_cast<float>(i / 20) * 32);
        // Seven paces from 0.5 to 2 seconds keep the sprites from all moving in step.
        float pace = 0.5f + static_cast<float>(i % 7) * 0.25f;
        sprite->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(pace, {12, 0}), EaseOut::create(MoveBy::create(pace, {-12, 0}), 3)})));
        sprite->runAction(RepeatForever::create(Sequence::create(
            {ScaleTo::create(pace, 1.2f), ScaleTo::create(pace, 0.8f), DelayTime::create(0.1f)})));
        sprite->runAction(RepeatForever::create(RotateBy::create(3, 360)));
        layer->addChild(sprite, i % 3);
    }
    director->runWithScene(scene);
    // A step of zero time before the loop keeps the new scene's first step out of the measurement.
    director->mainLoop(0);

    DrawList list;
    for (auto _ : state) {
        director->mainLoop(1.0f / 60);
        // Without this the list would gather the vertices of every earlier frame.
        list.clear();
        director->drawScene(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    // The list still holds the last iteration's frame, so this is a count for one frame, not a
    // total.
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
    director->reset();
}

} // namespace

BENCHMARK(BM_Frame)->Arg(300)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
