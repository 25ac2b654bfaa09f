// Makes boards on a thread of its own, so that the frame never waits for a generator: jobs are asked
// for by a key (a level number, a day) and taken when done, in any order. A build without threads
// (the browser's, for now) makes a board when it is taken with `wait`.
#pragma once

#include "generator/LevelRow.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

class PuzzleWorker {
  public:
    // Makes the row of a key; false with a one-line reason.
    using Job = std::function<bool(int key, LevelRow* row, std::string* error)>;

    explicit PuzzleWorker(Job job) : job_(std::move(job)) {}
    // Waits for the board being made, drops the rest.
    ~PuzzleWorker();
    PuzzleWorker(const PuzzleWorker&) = delete;
    PuzzleWorker& operator=(const PuzzleWorker&) = delete;

    // Drops what is queued, waits for the board being made and ends the thread; asks after it are
    // kept until the next ask starts it again.
    void stop();
    // Queues the key unless it is queued, being made or done; starts the thread on the first call.
    void ask(int key);
    // The row of a key once made (true) and forgets it; with `wait`, asks for it (ahead of every key
    // still queued) and blocks until it is made or failed. A failed key gives false and its reason,
    // once.
    bool take(int key, bool wait, LevelRow* row, std::string* error);

  private:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kThreaded = false;
#else
    static constexpr bool kThreaded = true;
#endif
    void run();
    // Makes one queued key and files its result; called with the lock held, returns with it held.
    void makeOne(std::unique_lock<std::mutex>& lock, int key);

    Job job_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<int> queue_;
    std::set<int> pending_;
    std::map<int, LevelRow> done_;
    std::map<int, std::string> failed_;
    bool stopping_ = false;
    std::thread thread_;
};
