// What can be told of a sound file without decoding or playing it: that it is there and of its
// kind, and, for a WAV, that it holds the bytes its header declares. A silent run names a damaged
// sound this way, and a run with sound names a WAV cut short that the mixer would play as far as
// it goes without a word.
#pragma once

#include <string>

namespace engine {

class SoundFileCheck {
  public:
    // "" when nothing is wrong, else why (in words that follow the file's name).
    static std::string check(const std::string& fullPath);
    // The same for a WAV's bytes alone (the kind is not asked for).
    static std::string checkWav(const std::string& bytes);
};

} // namespace engine
