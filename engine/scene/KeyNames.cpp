// The table of key names scripts use.
#include "engine/scene/KeyNames.h"

#include <utility>

namespace engine {
namespace {

// Pairs each script name with its key code; both lookup by name and the printed list walk this one
// table, so a new row serves both and its position sets its place in the list.
constexpr std::pair<const char*, KeyCode> kNames[] = {
    {"back", KeyCode::KEY_BACK},
    {"left", KeyCode::KEY_LEFT_ARROW},
    {"right", KeyCode::KEY_RIGHT_ARROW},
    {"up", KeyCode::KEY_UP_ARROW},
    {"down", KeyCode::KEY_DOWN_ARROW},
    {"home", KeyCode::KEY_HOME},
    {"end", KeyCode::KEY_END},
    {"pageup", KeyCode::KEY_PG_UP},
    {"pagedown", KeyCode::KEY_PG_DOWN},
    {"backspace", KeyCode::KEY_BACKSPACE},
    {"enter", KeyCode::KEY_ENTER},
    {"space", KeyCode::KEY_SPACE},
    {"r", KeyCode::KEY_R},
    {"h", KeyCode::KEY_H},
    {"f1", KeyCode::KEY_F1},
};

} // namespace

bool KeyNames::toKeyCode(const std::string& name, KeyCode& code)
{
    // The match is exact, including case: "back" is found, "Back" is not. On failure the caller's
    // code keeps its old value.
    for (const auto& [known, key] : kNames) {
        if (name == known) {
            code = key;
            return true;
        }
    }
    return false;
}

std::string KeyNames::list()
{
    std::string out;
    for (const auto& [known, key] : kNames)
        out += (out.empty() ? "" : ", ") + std::string(known);
    return out;
}

} // namespace engine
