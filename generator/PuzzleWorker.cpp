// The worker's queue, on its thread or handed to the page's generator worker.
#include "generator/PuzzleWorker.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

// The workers whose job has a copy in the page, by the job's name (the game's thread alone).
std::map<std::string, PuzzleWorker*>& remoteWorkers()
{
    static std::map<std::string, PuzzleWorker*> workers;
    return workers;
}

} // namespace

PuzzleWorker::PuzzleWorker(Job job, Remote remote) : job_(std::move(job)), remote_(std::move(remote))
{
    if (isRemote() && !remote_.name.empty()) remoteWorkers()[remote_.name] = this;
}

PuzzleWorker::~PuzzleWorker()
{
    stop();
    auto& workers = remoteWorkers();
    if (auto found = workers.find(remote_.name); found != workers.end() && found->second == this)
        workers.erase(found);
}

PuzzleWorker::Remote PuzzleWorker::inPage(const std::string& name, Learn learn)
{
    Remote remote;
    remote.name = name;
    remote.learn = std::move(learn);
#ifdef __EMSCRIPTEN__
    // The page offers the worker before the game starts; it queues asks until the worker is up.
    const bool offered = EM_ASM_INT({ return typeof Module.askPuzzle == 'function' ? 1 : 0; });
    if (!offered) return remote;
    remote.ask = [name](int key) { EM_ASM({ Module.askPuzzle(UTF8ToString($0), $1); }, name.c_str(), key); };
    remote.tell = [name](const LevelRow& row) {
        EM_ASM({ Module.tellPuzzle(UTF8ToString($0), UTF8ToString($1)); }, name.c_str(),
               row.toLine().c_str());
    };
#endif
    return remote;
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
        if (!isRemote()) {
            queue_.push_back(key);
            if (kThreaded && !thread_.joinable()) thread_ = std::thread([this] { run(); });
        }
    }
    if (isRemote())
        remote_.ask(key);
    else
        changed_.notify_all();
}

bool PuzzleWorker::take(int key, bool wait, LevelRow* row, std::string* error)
{
    if (wait && !isRemote()) ask(key);
    std::unique_lock<std::mutex> lock(mutex_);
    // A key waited for goes before those only made ahead: the wait is the board being made and its own.
    if (wait) {
        const auto queued = std::find(queue_.begin(), queue_.end(), key);
        if (queued != queue_.end() && queued != queue_.begin()) {
            queue_.erase(queued);
            queue_.push_front(key);
        }
    }
    if (wait && (isRemote() || !kThreaded) && !done_.count(key) && !failed_.count(key)) {
        // Nothing here can wait for another thread: the board is made now, and should the copy
        // elsewhere send it later, that answer is dropped.
        queue_.erase(std::remove(queue_.begin(), queue_.end(), key), queue_.end());
        pending_.insert(key);
        makeOne(lock, key);
    }
    if (wait) changed_.wait(lock, [&] { return done_.count(key) || failed_.count(key) || stopping_; });
    if (auto made = done_.find(key); made != done_.end()) {
        *row = made->second;
        done_.erase(made);
        if (madeElsewhere_.erase(key) && remote_.learn) {
            lock.unlock();
            remote_.learn(key, *row);
        }
        return true;
    }
    if (auto broken = failed_.find(key); broken != failed_.end()) {
        if (error) *error = broken->second;
        failed_.erase(broken);
    }
    return false;
}

void PuzzleWorker::tell(const LevelRow& row)
{
    if (remote_.tell) remote_.tell(row);
}

void PuzzleWorker::deliver(int key, bool made, const LevelRow& row, const std::string& error)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!pending_.erase(key)) return;
    if (made) {
        done_[key] = row;
        madeElsewhere_.insert(key);
    } else {
        failed_[key] = error;
    }
    changed_.notify_all();
}

void PuzzleWorker::deliverTo(const std::string& name, int key, bool made, const std::string& text)
{
    auto found = remoteWorkers().find(name);
    if (found == remoteWorkers().end()) return;
    LevelRow row;
    if (made && !LevelRow::fromLine(text, &row)) {
        found->second->deliver(key, false, row,
                               "the generator worker sent no row for " + name + " " + std::to_string(key) +
                                   ": \"" + text.substr(0, 40) + "\"");
        return;
    }
    found->second->deliver(key, made, row, made ? std::string() : text);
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

#ifdef __EMSCRIPTEN__
// The page's generator worker answers through here: MADE 1 with the row's line, 0 with the reason.
extern "C" EMSCRIPTEN_KEEPALIVE void mirrowend_puzzle_made(const char* name, int key, int made,
                                                           const char* text)
{
    PuzzleWorker::deliverTo(name, key, made != 0, text);
}
#endif
