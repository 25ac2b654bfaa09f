// Runs actions one after another. Each starts when the one before it has finished, taking the
// target's values at that moment; the time a frame runs past the end of one step goes to the next,
// so a long frame finishes every step it passes, in order, and each call-back exactly once.
#pragma once

#include "engine/actions/ActionInterval.h"

#include <initializer_list>
#include <vector>

namespace engine {

class Sequence : public ActionInterval {
  public:
    // Null entries are left out.
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Sequence> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    int getActionCount() const { return static_cast<int>(actions_.size()); }

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> ends_; // when each step finishes, from the start of the sequence
    size_t current_ = 0;
    bool currentStarted_ = false;
};

} // namespace engine
