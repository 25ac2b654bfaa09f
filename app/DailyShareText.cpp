// Filling in the shared text.
#include "app/DailyShareText.h"

#include "app/RecordBook.h"
#include "app/StringManager.h"
#include "generator/DailyPuzzle.h"
#include "generator/PuzzleMaker.h"
#include "levels/PuzzleFamily.h"
#include "platform/PlatformConfig.h"

#include <utility>

// Builds the message by looking up the translated template, replacing each placeholder with its
// value, then appending the optional puzzle code and the page address. A template that omits a
// placeholder simply leaves that value out.
std::string DailyShareText::make(int64_t day, int family, int size, double seconds, int streak,
                                 const std::string& code)
{
    StringManager* texts = StringManager::getInstance();
    const char* name = PuzzleMaker::getFamily(family).getName();
    const std::pair<const char*, std::string> fields[] = {
        {"{date}", DailyPuzzle::formatDate(day)},
        {"{family}", texts->getString(std::string("family_") + name)},
        {"{size}", std::to_string(size) + "\u00d7" + std::to_string(size)},
        {"{time}", RecordBook::formatTime(seconds, true)},
        {"{streak}", std::to_string(streak)},
    };
    std::string text = texts->getString("daily_share");
    // The search resumes after the inserted value, so a value containing its own placeholder
    // cannot loop forever. With size 7, "{size}" becomes "7×7" wherever it occurs.
    for (const auto& [field, value] : fields)
        for (size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size()))
            text.replace(at, std::string(field).size(), value);
    if (!code.empty()) text += " " + std::string(texts->getString("puzzle_code")) + " " + code;
    return text + " " + platform::kPageAddress;
}
