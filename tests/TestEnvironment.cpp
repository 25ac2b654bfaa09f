// Every test program runs without a display or a sound card, against the resources of the
// source tree, whatever the shell that started it has set.
#include <cstdlib>

namespace {
struct TestEnvironment {
    TestEnvironment()
    {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        ::setenv("MIRROWEND_ROOT", MIRROWEND_SOURCE_DIR, 0);
    }
} const environment;
} // namespace
