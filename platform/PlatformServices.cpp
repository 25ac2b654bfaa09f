// Desktop versions of the platform services.
#include "platform/PlatformServices.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"

namespace platform {
namespace {
// Puts the prefix before a call's name and its space-separated arguments, so a score of 12 on
// board "x" gives "platform submitScore x 12".
void record(const std::string& what)
{
    engine::trace::emit("platform " + what);
}
} // namespace

bool isSignedIn()
{
    record("isSignedIn");
    return false;
}

bool hasGameServices()
{
    return false;
}

void signIn()
{
    record("signIn");
}

// The score goes no further than the trace here: nothing is kept or sent.
void submitScore(const std::string& leaderboardId, int score)
{
    record("submitScore " + leaderboardId + " " + std::to_string(score));
}

void showLeaderboard(const std::string& leaderboardId)
{
    record("showLeaderboard " + leaderboardId);
    engine::log("There is no game-services client on this device: leaderboard %s not shown",
                leaderboardId.c_str());
}

void shareText(const std::string& text)
{
    // Recorded before the attempt, so the trace holds the request even when sharing fails.
    record("shareText " + text);
    if (!engine::Application::getInstance()->shareText(text))
        engine::log("Could not share the text: no share sheet or clipboard");
}

void openAddress(const std::string& address)
{
    record("openAddress " + address);
    // A failure ends in the log alone, as the caller gets no result to act on.
    if (!engine::Application::getInstance()->openURL(address))
        engine::log("Could not open %s in a browser", address.c_str());
}

void quit()
{
    // Traced first, while the application is still running.
    record("quit");
    engine::Director::getInstance()->end();
}

} // namespace platform
