// Deployment settings of the platform services: the one place that names the leaderboard, the
// store page and the game's web page. Change them here when the game is published under other identifiers.
#pragma once

namespace platform {

// The leaderboard that holds the number of cleared levels.
inline constexpr const char* kLeaderboardId = "mirrowend.levels_cleared";
// The page opened by the options screen's rate button.
inline constexpr const char* kStoreAddress =
    "https://play.google.com/store/apps/details?id=com.mirrowend.game";
// The page that plays the game in a browser: shared texts end with it, so that a friend who
// gets one can play at once.
inline constexpr const char* kPageAddress = "https://play.mirrowend.com/";

} // namespace platform
