// The command line: what the program is (from its delegate), the usage text, the parsing of the
// engine's options and the application's own, and the one-line message for a bad one.
#pragma once

#include "engine/platform/Application.h"

#include <string>
#include <utility>
#include <vector>

namespace engine::detail {

constexpr int kMaxWindowSide = 16384;

// In a browser the options come from the page's address: a bad one must not leave the page
// dead, so the page shows its message and the game starts without it. On a command line a bad
// option ends the run, before anything else happens.
#ifdef __EMSCRIPTEN__
constexpr bool kSkipsBadOptions = true;
#else
constexpr bool kSkipsBadOptions = false;
#endif

// What the program is, from its delegate at the start of the run.
ApplicationInfo& info();
const char* name();

// The last bad option's message, for a page that shows it.
std::string& lastBadOption();
// Says the message on standard error and returns the exit code of a bad option, 2.
int badOption(const std::string& message);

// Fills the options; returns -1 to go on, or the exit code (0 after --help or --version). A bad
// option's words are argv[culprit.first] to argv[culprit.second].
int parseCommandLine(int argc, char** argv, ApplicationOptions& o, bool& fpsGiven,
                     std::pair<int, int>& culprit);

// Drops words[first] to words[last] (a bad option and its value) after telling the page.
void ignoreOption(std::vector<std::string>& words, int first, int last);
// Whether words[i] names one of the delegate's own options ("--level" or "--level=4").
bool ownOptionAt(const std::vector<std::string>& words, size_t i);

} // namespace engine::detail
