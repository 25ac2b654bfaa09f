// A preloaded library that clocks a program from the outside: when it first and last presented a
// frame (SDL_RenderPresent), and its peak resident memory, written at exit to the file named by
// PRESENT_CLOCK_FILE as "first_present_ns last_present_ns peak_rss_kib" (CLOCK_REALTIME, 0 when
// nothing was presented). bench/start-exit.sh subtracts the times it started and saw the program end.
//   LD_PRELOAD=libpresent_clock.so PRESENT_CLOCK_FILE=out.txt PROGRAM ...
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

long long firstPresent = 0, lastPresent = 0;

long long nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

long peakRssKib()
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
    return kib;
}

__attribute__((destructor)) void report()
{
    const char* path = std::getenv("PRESENT_CLOCK_FILE");
    if (!path) return;
    if (FILE* f = std::fopen(path, "w")) {
        std::fprintf(f, "%lld %lld %ld\n", firstPresent, lastPresent, peakRssKib());
        std::fclose(f);
    }
}

} // namespace

extern "C" void SDL_RenderPresent(void* renderer)
{
    using Present = void (*)(void*);
    static auto next = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    next(renderer);
    lastPresent = nowNs();
    if (!firstPresent) firstPresent = lastPresent;
}
