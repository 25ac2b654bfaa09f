// The notification centre: named events delivered synchronously to their observers, in the
// order the observers were added. Observers may be added or removed while a post is delivering.
#pragma once

#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class NotificationCenter {
  public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    // With a sender, the observer hears only posts whose object is that sender.
    void addObserver(Ref* target, Callback callback, const std::string& name, Ref* sender = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    // Returns how many observers were removed.
    int removeAllObservers(Ref* target);
    // Delivers before returning. An observer removed during the post is not called after its
    // removal; one added during the post first hears the next post.
    void postNotification(const std::string& name, Ref* object = nullptr);
    int getObserverCount() const;
    // Whether anyone observes the name (removed observers not counted).
    bool hasObserver(const std::string& name) const;

  private:
    struct Observer {
        Ref* target;
        Callback callback;
        std::string name;
        Ref* sender;
        bool removed;
        unsigned id;
    };
    std::vector<Observer> observers_;
    unsigned nextId_ = 0;
    int postingDepth_ = 0;
};

} // namespace engine
