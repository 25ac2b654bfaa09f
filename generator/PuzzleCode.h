// The short code that names a board made on the device: letters and digits a player can read out or
// type, at most 12 of them, with a check character that catches a mistyped or swapped character.
#pragma once

#include "generator/PuzzleRequest.h"

#include <string>

class PuzzleCode {
  public:
    static constexpr int kMaxLength = 12;

    // The code of an offered request (its seed within PuzzleRequest::kSeedMask); empty when the
    // request names no offered board.
    static std::string encode(const PuzzleRequest& request);
    // The request a code names. Case, spaces and dashes do not matter, and O, I and L read as 0, 1 and
    // 1. False with a one-line reason (naming the code) when it is damaged or names no board.
    static bool decode(const std::string& code, PuzzleRequest* request, std::string* error);
};
