// The scheduler: per-frame updates of nodes and timed calls (once, or repeating), each keyed by
// its target and a name. Every frame it first advances the action manager, then the updates in
// the order they were scheduled, then the timed calls. Scheduling and unscheduling from inside
// a call is safe; a call scheduled during a frame first counts time at the next frame.
#pragma once

#include "engine/core/Ref.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class ActionManager;
class Node;

class Scheduler {
  public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = UINT_MAX;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The system step run before everything else each frame.
    void setActionManager(ActionManager* actions) { actions_ = actions; }

    // The target's update(dt) runs once per frame until unscheduled.
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // Calls `callback` after `delay` seconds (after `interval` when the delay is 0), then every
    // `interval` seconds, `repeat` more times (kRepeatForever: until unscheduled). The callback
    // gets the seconds since its previous call. A key already scheduled for the target is
    // replaced. A frame that spans several intervals makes several calls.
    void schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback callback, Ref* target, float interval, bool paused, const std::string& key)
    {
        schedule(std::move(callback), target, interval, kRepeatForever, 0, paused, key);
    }
    void scheduleOnce(Callback callback, Ref* target, float delay, bool paused, const std::string& key)
    {
        schedule(std::move(callback), target, 0, 0, delay, paused, key);
    }
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;
    // Its update and every timed call.
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    // A paused target's update and timed calls wait, and its timers count no time.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    void update(float dt);

  private:
    struct UpdateEntry {
        Node* target;
        bool removed;
    };
    struct Timer {
        Callback callback;
        Ref* target;
        std::string key;
        double interval;
        double delay;
        unsigned repeatsLeft;
        double elapsed; // since the previous call, or since scheduling
        bool delayed;   // the first call waits for the delay
        bool removed;
        uint64_t id;
    };
    void sweep();

    ActionManager* actions_ = nullptr;
    std::vector<UpdateEntry> updates_;
    std::vector<Timer> timers_;
    std::unordered_set<const Ref*> paused_;
    uint64_t nextId_ = 0;
    int updating_ = 0;
};

} // namespace engine
