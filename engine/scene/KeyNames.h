// The names scripts give the keys ("back", "left", "enter", ...), and the key code of each.
#pragma once

#include "engine/scene/EventDispatcher.h"

#include <string>

namespace engine {

class KeyNames {
  public:
    // False when the name is none of the known ones.
    static bool toKeyCode(const std::string& name, KeyCode& code);
    // The known names, separated by ", ", for a message.
    static std::string list();
};

} // namespace engine
