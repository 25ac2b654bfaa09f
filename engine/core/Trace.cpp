// The trace writer: stamps each line with the game clock and flushes it at once, so a
// program killed mid-run still leaves a readable trace.
#include "engine/core/Trace.h"

#include <cstdio>

namespace engine::trace {
namespace {
struct State {
    bool on = false;
    std::function<double()> clock;
    std::function<void(const std::string&)> capture;
};
State& state()
{
    static State s;
    return s;
}
} // namespace

bool enabled()
{
    return state().on || static_cast<bool>(state().capture);
}
void setEnabled(bool on)
{
    state().on = on;
}
void setClock(std::function<double()> clock)
{
    state().clock = std::move(clock);
}
void setCapture(std::function<void(const std::string&)> capture)
{
    state().capture = std::move(capture);
}

void emit(const std::string& line)
{
    auto& s = state();
    if (!s.on && !s.capture) return;
    double t = s.clock ? s.clock() : 0.0;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f ", t);
    std::string stamped = stamp + line;
    if (s.on) {
        std::fwrite(stamped.data(), 1, stamped.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    if (s.capture) s.capture(stamped);
}

} // namespace engine::trace
