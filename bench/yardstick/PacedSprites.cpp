// The least an SDL2 program does to animate a screen: a few rotating 64x64 sprites, cleared, drawn
// in one geometry call and presented every frame, paced to a fixed rate. It uses no game or engine
// code on purpose: it is the yardstick the game's idle cost is divided by (bench/idle-cpu.sh).
//   paced_sprites [--fps 60] [--n 4] [--w 405] [--h 720] [--seconds 10]
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/resource.h>

namespace {

// The loop stops one short of argc, so argv[i + 1] is an argument whenever a key matches. A key
// that stands last has no value and gets the fallback; of a key given twice, the first wins.
const char* option(int argc, char** argv, const char* key, const char* fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], key) == 0) return argv[i + 1];
    return fallback;
}

double nowMs()
{
    // Both counts become double before the arithmetic, which keeps the fractions of a millisecond
    // that an integer division would drop. Only differences between two readings mean anything.
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// User and system time of the whole process, threads of SDL and the graphics driver included.
double cpuMs()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000.0 +
           static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1000.0;
}

// A round, soft-edged, half-transparent sprite, made in memory so the program needs no file.
SDL_Texture* makeSprite(SDL_Renderer* r)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The centre lies between pixels 31 and 32, hence 31.5. The distance is in units of 32
            // pixels, so the corner (0, 0) gives about 1.39 and stays clear.
            float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f) / 32.0f;
            // Alpha falls with the square of the distance: d = 0.5 gives 191. The test for d >= 1
            // keeps a negative value from being cast to unsigned.
            auto a = static_cast<Uint32>(d >= 1 ? 0 : 255 * (1 - d * d));
            // The pitch is in bytes, so a quarter of it is the row step in pixels. x * 4 and y * 4
            // reach 252 at most and stay inside their byte.
            px[y * (s->pitch / 4) + x] =
                (a << 24) | (static_cast<Uint32>(x * 4) << 16) | (200u << 8) | static_cast<Uint32>(y * 4);
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    const int fps = std::atoi(option(argc, argv, "--fps", "60"));
    const int n = std::atoi(option(argc, argv, "--n", "4"));
    const int w = std::atoi(option(argc, argv, "--w", "405"));
    const int h = std::atoi(option(argc, argv, "--h", "720"));
    const double seconds = std::atof(option(argc, argv, "--seconds", "10"));
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "paced_sprites: SDL did not start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("paced sprites", 0, 0, w, h, SDL_WINDOW_SHOWN);
    // Flags of 0 ask for no vsync; the delay at the end of each frame sets the pace.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* sprite = renderer ? makeSprite(renderer) : nullptr;
    if (!sprite) {
        std::fprintf(stderr, "paced_sprites: no window, renderer or texture: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);

    std::vector<SDL_Vertex> vertices(static_cast<size_t>(n) * 4);
    std::vector<int> indices;
    for (int i = 0; i < n; ++i)
        for (int k : {0, 1, 2, 2, 3, 0})
            indices.push_back(i * 4 + k);
    // Both clocks start after the set-up, so its cost is not measured. An fps of 0 or less turns
    // the pacing off.
    const double c0 = cpuMs(), t0 = nowMs(), period = fps > 0 ? 1000.0 / fps : 0;
    long frames = 0;
    while (nowMs() - t0 < seconds * 1000) {
        // Events are drained and dropped, so a quit request does not end the run; only the time
        // does.
        for (SDL_Event e; SDL_PollEvent(&e);) {
        }
        SDL_SetRenderDrawColor(renderer, 30, 40, 60, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < n; ++i) {
            // Even spacing with a gap at both edges: w = 405 and n = 4 put the centres at 81, 162,
            // 243 and 324.
            const float cx = static_cast<float>(w) * static_cast<float>(i + 1) / static_cast<float>(n + 1);
            const float cy = static_cast<float>(h) / 2;
            const float a = static_cast<float>(frames) * 0.05f + static_cast<float>(i);
            for (int k = 0; k < 4; ++k) {
                const float t = a + 1.5707964f * static_cast<float>(k);
                SDL_Vertex& v = vertices[static_cast<size_t>(i * 4 + k)];
                // 45.25 is half the diagonal of a 64-pixel square, so corners a quarter turn apart
                // give sides of 64.
                v.position = {cx + 45.25f * std::cos(t), cy + 45.25f * std::sin(t)};
                v.color = {255, 255, 255, 255};
                v.tex_coord = {k == 1 || k == 2 ? 1.0f : 0.0f, k >= 2 ? 1.0f : 0.0f};
            }
        }
        SDL_RenderGeometry(renderer, sprite, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_RenderPresent(renderer);
        ++frames;
        if (fps > 0) {
            // An absolute schedule, so the pace does not drift.
            const double rest = t0 + static_cast<double>(frames) * period - nowMs();
            // A late frame does not sleep, and the next ones catch up. The cast drops the
            // fraction: 12.7 sleeps for 12.
            if (rest > 0) SDL_Delay(static_cast<Uint32>(rest));
        }
    }
    const double t1 = nowMs(), c1 = cpuMs();
    // cpu_pct is relative to one core: 600 ms of CPU time in 10 s prints 6.00, and several busy
    // threads can pass 100.
    std::printf("paced_sprites renderer=%s n=%d fps_target=%d frames=%ld fps=%.1f cpu_pct=%.2f\n", info.name,
                n, fps, frames, static_cast<double>(frames) * 1000.0 / (t1 - t0),
                100.0 * (c1 - c0) / (t1 - t0));
    SDL_DestroyTexture(sprite);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
