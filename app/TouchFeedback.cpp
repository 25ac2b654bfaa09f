// The board's sounds as vibrations: the three patterns stay apart by their rhythm, not their length
// alone, so a player tells a refusal from a join without looking.
#include "app/TouchFeedback.h"

#include "engine/platform/Application.h"

std::vector<int> TouchFeedback::getPattern(SoundId id)
{
    const int n = static_cast<int>(id);
    if (n >= static_cast<int>(SoundId::FirstJoinTone) && n <= static_cast<int>(SoundId::LastJoinTone))
        return {12};
    switch (id) {
    case SoundId::Refused:
        return {30, 50, 30};
    case SoundId::BoardComplete:
        return {40, 60, 120};
    default:
        return {};
    }
}

void TouchFeedback::onSound(SoundId id)
{
    const std::vector<int> pattern = getPattern(id);
    if (pattern.empty()) return;
    if (auto* app = engine::Application::getInstance()) app->vibrate(pattern);
}
