// Pictures stretched once to their size on screen and kept, with how recently each was drawn; the
// render device makes the copies, this keeps them and lets them go.
#pragma once

#include <map>
#include <tuple>

struct SDL_Texture;

namespace engine {

class ScaledCopies {
  public:
    // The picture's serial, its part, the size on screen and the tint held in the copy, as ARGB
    // (0xFFFFFFFF: none).
    using Key = std::tuple<unsigned long long, int, int, int, int, int, int, unsigned>;

    ScaledCopies() = default;
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The kept copy, marked as drawn in `frame`, with whether it holds the tint; null for none.
    SDL_Texture* find(const Key& key, unsigned long long frame, bool& tinted);
    // Keeps a copy just made (and drawn in `frame`); the copies own their textures.
    void keep(const Key& key, SDL_Texture* copy, bool tinted, unsigned long long frame);
    // After a whole frame: lets go of those it did not draw.
    void dropUnused();
    // Lets go of those no frame drew in the last `keptFrames` before `frame`.
    void dropStale(unsigned long long frame, unsigned long long keptFrames);
    // Lets go of all (before the renderer goes, or when copies are no longer made).
    void clear();
    // How many copies were made so far.
    unsigned long long made() const { return made_; }

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        bool used = false;
        bool tinted = false;
        unsigned long long lastUse = 0;
    };
    std::map<Key, Entry> entries_;
    unsigned long long made_ = 0;
};

} // namespace engine
