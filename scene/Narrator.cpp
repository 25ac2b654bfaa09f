// The screen reader's texts: a locale text, its blanks filled in, handed to the engine to say.
#include "scene/Narrator.h"

#include "app/StringManager.h"
#include "engine/platform/Application.h"
#include "levels/PuzzleFamilies.h"
#include "levels/PuzzleFamily.h"

#include <cctype>
#include <cmath>
#include <string>

namespace {
// Fills each "{name}" of the text: translators move the blanks freely and a stray "%" is only
// a character, as a format string would not allow.
void fill(std::string& text, const std::string& name, const std::string& value)
{
    if (name.empty()) return;
    const std::string blank = "{" + name + "}";
    for (size_t at = text.find(blank); at != std::string::npos; at = text.find(blank, at + value.size()))
        text.replace(at, blank.size(), value);
}

// Each family's words are its own text, "spoken_family_" and the family's name in lower case;
// the boards that are shown but never played (and a pattern of no family) say none.
std::string familyKey(int patternType)
{
    const PuzzleFamily& family = PuzzleFamilies::find(patternType);
    std::string name = family.getName();
    if (name == "none" || name == "Tower") return "";
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "spoken_family_" + name;
}
} // namespace

void Narrator::say(const char* key, const std::string& name, const std::string& value,
                   const std::string& name2, const std::string& value2)
{
    std::string text = StringManager::getInstance()->getString(key);
    if (text.empty()) return;
    fill(text, name, value);
    fill(text, name2, value2);
    engine::Application::getInstance()->announce(text);
}

void Narrator::onMap(int nextLevel)
{
    say("spoken_map", "level", std::to_string(nextLevel));
}

void Narrator::onLevel(int level, int patternType)
{
    lastPercent_ = -1;
    const std::string key = familyKey(patternType);
    say("spoken_level", "level", std::to_string(level), "family",
        key.empty() ? "" : StringManager::getInstance()->getString(key));
}

void Narrator::onPuzzle(const std::string& code, int patternType)
{
    lastPercent_ = -1;
    const std::string key = familyKey(patternType);
    say("spoken_puzzle", "code", code, "family",
        key.empty() ? "" : StringManager::getInstance()->getString(key));
}

void Narrator::onProgress(float percent)
{
    const int whole = static_cast<int>(std::lround(percent));
    // Once solved, the board's tiles fly away one by one: that is the result, not progress.
    if (whole == lastPercent_ || lastPercent_ == 100) return;
    // A new board that starts empty has nothing to say yet.
    const bool start = lastPercent_ < 0 && whole == 0;
    lastPercent_ = whole;
    if (!start) say("spoken_progress", "percent", std::to_string(whole));
}

void Narrator::onRefusedStep()
{
    say("spoken_refused");
}

void Narrator::onDaily(const std::string& date, int patternType)
{
    lastPercent_ = -1;
    const std::string key = familyKey(patternType);
    say("spoken_daily", "date", date, "family",
        key.empty() ? "" : StringManager::getInstance()->getString(key));
}

void Narrator::onDailyCleared(const std::string& date)
{
    say("spoken_daily_cleared", "date", date);
}

void Narrator::onCleared(int level)
{
    say("spoken_cleared", "level", std::to_string(level));
}

void Narrator::onPuzzleCleared(const std::string& code)
{
    say("spoken_puzzle_cleared", "code", code);
}

void Narrator::onPuzzlePanel()
{
    say("spoken_puzzle_panel");
}

void Narrator::onPuzzleRefused(const std::string& code)
{
    say("spoken_puzzle_refused", "code", code);
}

void Narrator::onOptions()
{
    say("spoken_options");
}

void Narrator::onHelp()
{
    say("spoken_help");
}

void Narrator::onMessage(const char* key)
{
    say(key);
}
