// Turned pictures (the rings turning through the poses of one dash) kept turned: SDL's software
// renderer turns a surface anew on every turned copy, which cost most of an idle frame.
#pragma once

#include <map>
#include <tuple>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TurnedCopies {
  public:
    TurnedCopies() = default;
    TurnedCopies(const TurnedCopies&) = delete;
    TurnedCopies& operator=(const TurnedCopies&) = delete;

    // The part `src` of the picture (serial, pixels `tex`) drawn w x h, turned by `angle` degrees
    // and mirrored when asked, kept from the second time it is drawn so in frame `frame`: null the
    // first time, or when it cannot be made. `at` gets where it goes, from the corner of where the
    // unturned picture goes, and its size.
    SDL_Texture* get(SDL_Renderer* renderer, SDL_Texture* tex, unsigned long long serial, const SDL_Rect& src,
                     int w, int h, double angle, bool mirrored, unsigned long long frame, SDL_Rect& at);
    // How many are kept turned (tests look).
    int kept() const;
    // Lets go of those no frame drew in the last `keptFrames` before `frame`, and of the least
    // lately drawn while they take too much memory.
    void dropStale(unsigned long long frame, unsigned long long keptFrames);
    // Lets go of all (before the renderer goes).
    void clear();

  private:
    // Keyed by the picture's serial, its part, the size on screen, the angle (in 65536ths of a
    // degree) and the mirroring; an entry without a texture was drawn once (a piece turning
    // smoothly is never drawn at one angle twice, and turning it once more to keep it would only
    // add work).
    struct Entry {
        SDL_Texture* texture = nullptr;
        int at[4] = {}; // x and y from the unturned picture's corner, width, height
        bool failed = false;
        unsigned long long lastUse = 0;
    };
    using Key = std::tuple<unsigned long long, int, int, int, int, int, int, long long, bool>;
    std::map<Key, Entry> entries_;
    long long bytes_ = 0;
};

} // namespace engine
