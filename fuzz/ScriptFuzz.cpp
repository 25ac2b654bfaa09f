// Fuzz target: the play-script parser on any text, then its timeline walked for a while; every
// step of an accepted script lies in the ranges the parser promises.
#include "engine/platform/Script.h"
#include "engine/platform/ScriptCursor.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const int fps = 1 + data[0] % 1000; // the first byte picks the frame rate
    engine::Script script;
    std::string error;
    if (!script.parse(std::string(reinterpret_cast<const char*>(data + 1), size - 1), fps, error)) {
        if (error.rfind("script:", 0) != 0) std::abort();
        return 0;
    }
    engine::ScriptCursor cursor(script);
    engine::ScriptStep step;
    const double far = engine::Script::kMaxCoordinate * 1.0001;
    for (int i = 0; i < 20000 && cursor.next(step); ++i) {
        if (!std::isfinite(step.point.x) || !std::isfinite(step.point.y) || std::fabs(step.point.x) > far ||
            std::fabs(step.point.y) > far || step.frames < 0)
            std::abort();
    }
    return 0;
}
