// Whether a PNG file is whole, told without decoding it: every chunk there to its end, each
// chunk's checksum right, the end chunk reached. It costs a read and a checksum, a small part of a
// decode, so a PNG that is kept only to stand in for another file can be checked at start-up.
#pragma once

#include <string>

namespace engine {

class PngCheck {
  public:
    // "" when the file is whole, else why not (in words that follow the file's name).
    static std::string check(const std::string& path);
};

} // namespace engine
