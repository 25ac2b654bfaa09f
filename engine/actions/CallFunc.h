// Calls a function once, at the moment the action runs: the end-of-animation call-back.
#pragma once

#include "engine/actions/ActionInstant.h"

#include <functional>

namespace engine {

class CallFunc : public ActionInstant {
  public:
    static RefPtr<CallFunc> create(std::function<void()> func);
    explicit CallFunc(std::function<void()> func) : func_(std::move(func)) {}

    void update(float t) override;

  private:
    std::function<void()> func_;
};

} // namespace engine
