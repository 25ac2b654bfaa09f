// The services of the device that the game asks for but does not implement: game-services
// sign-in and leaderboard, sharing a text, opening the store page and quitting. Each call is one
// way and reports nothing back (apart from the sign-in check); each is recorded in the trace as
// "platform NAME ARGS".
#pragma once

#include <string>

namespace platform {

// The desktop has no game-services client, so nobody is ever signed in.
bool isSignedIn();
// Whether a game-services client can show the leaderboard here; where none can, the game shows
// its own records instead.
bool hasGameServices();
void signIn();
void submitScore(const std::string& leaderboardId, int score);
void showLeaderboard(const std::string& leaderboardId);
// Puts the text on the clipboard, where the desktop's other applications can take it.
void shareText(const std::string& text);
// Opens the address in the user's browser.
void openAddress(const std::string& address);
// Ends the application cleanly after the current frame.
void quit();

} // namespace platform
