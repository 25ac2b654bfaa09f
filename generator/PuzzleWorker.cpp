// The worker thread's queue.
#include "generator/PuzzleWorker.h"

#include <algorithm>

PuzzleWorker::~PuzzleWorker()
{
    stop();
}

void PuzzleWorker::stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.clear();
    stopping_ = false;
}

void PuzzleWorker::ask(int key)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (pending_.count(key) || done_.count(key) || failed_.count(key)) return;
        pending_.insert(key);
        queue_.push_back(key);
        if (kThreaded && !thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

bool PuzzleWorker::take(int key, bool wait, LevelRow* row, std::string* error)
{
    if (wait) ask(key);
    std::unique_lock<std::mutex> lock(mutex_);
    // A key waited for goes before those only made ahead: the wait is the board being made and its own.
    if (wait) {
        const auto queued = std::find(queue_.begin(), queue_.end(), key);
        if (queued != queue_.end() && queued != queue_.begin()) {
            queue_.erase(queued);
            queue_.push_front(key);
        }
    }
    if (wait && !kThreaded && !done_.count(key) && !failed_.count(key)) {
        queue_.erase(std::remove(queue_.begin(), queue_.end(), key), queue_.end());
        makeOne(lock, key);
    }
    if (wait) changed_.wait(lock, [&] { return done_.count(key) || failed_.count(key) || stopping_; });
    if (auto made = done_.find(key); made != done_.end()) {
        *row = made->second;
        done_.erase(made);
        return true;
    }
    if (auto broken = failed_.find(key); broken != failed_.end()) {
        if (error) *error = broken->second;
        failed_.erase(broken);
    }
    return false;
}

void PuzzleWorker::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const int key = queue_.front();
        queue_.pop_front();
        makeOne(lock, key);
    }
}

void PuzzleWorker::makeOne(std::unique_lock<std::mutex>& lock, int key)
{
    lock.unlock();
    LevelRow row;
    std::string error;
    const bool made = job_(key, &row, &error);
    lock.lock();
    pending_.erase(key);
    if (made)
        done_[key] = row;
    else
        failed_[key] = error;
    changed_.notify_all();
}
