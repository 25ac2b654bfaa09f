// The kept stretched copies: found by picture, part, size and tint, let go when a whole frame did
// not draw them or none did for a while.
#include "engine/render/ScaledCopies.h"

#include <SDL.h>

namespace engine {

SDL_Texture* ScaledCopies::find(const Key& key, unsigned long long frame, bool& tinted)
{
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.used = true;
    it->second.lastUse = frame;
    tinted = it->second.tinted;
    return it->second.texture;
}

void ScaledCopies::keep(const Key& key, SDL_Texture* copy, bool tinted, unsigned long long frame)
{
    entries_[key] = {copy, true, tinted, frame};
    ++made_;
}

void ScaledCopies::dropUnused()
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        }
    }
}

void ScaledCopies::dropStale(unsigned long long frame, unsigned long long keptFrames)
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUse + keptFrames < frame) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void ScaledCopies::clear()
{
    for (auto& [key, entry] : entries_)
        SDL_DestroyTexture(entry.texture);
    entries_.clear();
}

} // namespace engine
