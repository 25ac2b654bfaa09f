// Deployment settings of the platform services: the one place that names the leaderboard and
// the store page. Change them here when the game is published under other identifiers.
#pragma once

namespace platform {

// The leaderboard that holds the number of cleared levels.
inline constexpr const char* kLeaderboardId = "mirrowend.levels_cleared";
// The page opened by the options screen's rate button.
inline constexpr const char* kStoreAddress =
    "https://play.google.com/store/apps/details?id=com.mirrowend.game";

} // namespace platform
