// The call-back action. The function may remove its own target; the action manager keeps the
// target alive until the step returns.
#include "engine/actions/CallFunc.h"

namespace engine {

RefPtr<CallFunc> CallFunc::create(std::function<void()> func)
{
    return makeRef<CallFunc>(std::move(func));
}

void CallFunc::update(float)
{
    if (func_) func_();
}

} // namespace engine
