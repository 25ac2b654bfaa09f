// The notification centre. While a post is delivering, removals only mark observers and the
// list is compacted when the outermost post returns, so indices stay valid through nested posts.
#include "engine/core/NotificationCenter.h"

#include "engine/core/Boxed.h"
#include "engine/core/Trace.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

std::string describe(const std::string& name, Ref* object)
{
    std::string line = "event " + name;
    if (auto* i = dynamic_cast<Integer*>(object)) {
        line += " int " + std::to_string(i->getValue());
    } else if (auto* f = dynamic_cast<Float*>(object)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, " float %.1f", static_cast<double>(f->getValue()));
        line += buf;
    } else if (auto* s = dynamic_cast<String*>(object)) {
        line += " text " + s->getString();
    }
    // One post is one trace line, whatever the text carries.
    for (char& ch : line)
        if (ch == '\n' || ch == '\r') ch = ' ';
    return line;
}

} // namespace

NotificationCenter* NotificationCenter::getInstance()
{
    static NotificationCenter instance;
    return &instance;
}

void NotificationCenter::addObserver(Ref* target, Callback callback, const std::string& name, Ref* sender)
{
    if (!callback) return;
    observers_.push_back({target, std::move(callback), name, sender, false, nextId_++});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name)
{
    for (Observer& o : observers_)
        if (o.target == target && o.name == name) o.removed = true;
    if (postingDepth_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

int NotificationCenter::removeAllObservers(Ref* target)
{
    int count = 0;
    for (Observer& o : observers_) {
        if (!o.removed && o.target == target) {
            o.removed = true;
            ++count;
        }
    }
    if (postingDepth_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
    return count;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    if (trace::enabled()) trace::emit(describe(name, object));
    // Observers added from here on sit past `end` and first hear the next post.
    const size_t end = observers_.size();
    ++postingDepth_;
    for (size_t i = 0; i < end; ++i) {
        const Observer& o = observers_[i];
        if (o.removed || o.name != name || (o.sender && o.sender != object)) continue;
        // A copy: the call may add observers and so move the list, the running function with it.
        Callback callback = o.callback;
        callback(object);
    }
    if (--postingDepth_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

int NotificationCenter::getObserverCount() const
{
    return static_cast<int>(
        std::count_if(observers_.begin(), observers_.end(), [](const Observer& o) { return !o.removed; }));
}

bool NotificationCenter::hasObserver(const std::string& name) const
{
    for (const Observer& o : observers_)
        if (!o.removed && o.name == name) return true;
    return false;
}

} // namespace engine
