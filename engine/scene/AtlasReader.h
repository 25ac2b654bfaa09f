// The sprite atlas format's checks (docs/atlas-format.md): a damaged atlas is refused whole, with
// the reason, before any of its frames is used.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Value.h"

#include <string>
#include <vector>

namespace engine {

struct AtlasFrame {
    std::string name;
    Rect rect; // in texture pixels
};

// Checks the atlas dictionary; gives the reason it is unusable, or "" with the texture's file
// name and the frames filled in.
std::string checkAtlas(const ValueMap& atlas, std::string& texture, std::vector<AtlasFrame>& frames);

// The pixel size a PNG file's header gives, or false when the file does not start as a PNG.
bool pngSize(const std::string& path, long long& w, long long& h);

// Checks that the image itself is a PNG of the size the atlas declares (frames are checked
// against that size); gives the reason, naming the image, or "".
std::string checkImage(const std::string& imagePath, const ValueMap& atlas);

} // namespace engine
