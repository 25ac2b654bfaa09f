// Makes boards off the frame, so that the frame never waits for a generator: jobs are asked for by a
// key (a level number, a day) and taken when done, in any order. The desktop makes them on a thread
// of its own; the browser build, which has no threads, hands them to a copy of the job in the page's
// generator worker (a small wasm of the generators alone) and makes a board itself only when it is
// taken with `wait` before the worker has sent it.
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
    // Gives the job here a row its copy elsewhere made, so that what the job here makes next follows it.
    using Learn = std::function<void(int key, const LevelRow& row)>;

    // A copy of the job that runs elsewhere: `ask` sends it a key, whose answer comes back through
    // `deliver`; `tell` sends it a row the job's owner has from elsewhere (a cache). Without `ask`
    // the job runs on the worker's thread.
    struct Remote {
        std::string name;
        std::function<void(int key)> ask;
        std::function<void(const LevelRow& row)> tell;
        Learn learn;
    };

    explicit PuzzleWorker(Job job) : job_(std::move(job)) {}
    PuzzleWorker(Job job, Remote remote);
    // Waits for the board being made, drops the rest.
    ~PuzzleWorker();
    PuzzleWorker(const PuzzleWorker&) = delete;
    PuzzleWorker& operator=(const PuzzleWorker&) = delete;

    // The page's generator worker for the job of that name, where the page runs one (a browser
    // build whose page started it); otherwise a remote without `ask`, and the job runs here.
    static Remote inPage(const std::string& name, Learn learn);

    // Drops what is queued, waits for the board being made and ends the thread; asks after it are
    // kept until the next ask starts it again.
    void stop();
    // Queues the key unless it is queued, being made or done; starts the thread on the first call.
    void ask(int key);
    // The row of a key once made (true) and forgets it; with `wait`, asks for it (ahead of every key
    // still queued) and blocks until it is made or failed. A failed key gives false and its reason,
    // once.
    bool take(int key, bool wait, LevelRow* row, std::string* error);
    // A row the job's owner has from elsewhere, in the order the job would make it: the remote copy
    // takes it as made (the job here has been given it by its owner).
    void tell(const LevelRow& row);
    // The remote copy's answer for a key: its row, or why it could not make one. Dropped unless the
    // key is still asked and was not made here meanwhile.
    void deliver(int key, bool made, const LevelRow& row, const std::string& error);
    // Deliveries from the page, to the worker registered under the job's name.
    static void deliverTo(const std::string& name, int key, bool made, const std::string& text);

  private:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kThreaded = false;
#else
    static constexpr bool kThreaded = true;
#endif
    bool isRemote() const
    {
        return static_cast<bool>(remote_.ask);
    }
    void run();
    // Makes one queued key and files its result; called with the lock held, returns with it held.
    void makeOne(std::unique_lock<std::mutex>& lock, int key);

    Job job_;
    Remote remote_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<int> queue_;
    std::set<int> pending_;
    std::map<int, LevelRow> done_;
    // Keys made by the remote copy, whose rows the job here learns when they are taken.
    std::set<int> madeElsewhere_;
    std::map<int, std::string> failed_;
    bool stopping_ = false;
    std::thread thread_;
};
