// The level catalogue: adding rows, the help records and the look-ups.
#include "levels/PatternManager.h"

#include "engine/core/Log.h"
#include "levels/HelpPages.h"

#include <cstdarg>

namespace {

// Reads the codes that follow the first one up to the ending 0 and stores them as slots 0, 1, 2, ...
void fillSlots(PatternData* record, int code, va_list codes)
{
    for (int index = 0; code != 0; ++index) {
        record->setSlotData(index, code);
        code = va_arg(codes, int);
    }
}

engine::RefPtr<PatternData> makeRecord(int level, int type, int hintCount, bool showBegin)
{
    auto record = engine::makeRef<PatternData>();
    record->setLevel(level);
    record->setPatternType(type);
    record->setHintCount(hintCount);
    record->setShowBegin(showBegin);
    return record;
}

} // namespace

PatternManager* PatternManager::getInstance()
{
    static PatternManager instance;
    return &instance;
}

void PatternManager::onAddPatternData(int level, int type, int hintCount, bool showBegin, int code, ...)
{
    if (getData(level)) {
        // The earlier record stays as it was: its count keeps matching its slots.
        engine::log("The pattern data is duplicated - (%d)", level);
        return;
    }
    auto record = makeRecord(level, type, hintCount, showBegin);
    patterns_.pushBack(record);
    va_list codes;
    va_start(codes, code);
    fillSlots(record, code, codes);
    va_end(codes);
}

engine::RefPtr<PatternData> PatternManager::onAddHelpPatternData(int level, int type, int hintCount,
                                                                 bool showBegin, int code, ...)
{
    auto record = makeRecord(level, type, hintCount, showBegin);
    va_list codes;
    va_start(codes, code);
    fillSlots(record, code, codes);
    va_end(codes);
    return record;
}

engine::RefPtr<PatternData> PatternManager::onCreateHelpPattern(int page)
{
    const HelpPage* help = HelpPages::find(page);
    if (!help) return nullptr;
    // The record keeps its page in the pattern type; the table says which rules it plays.
    auto record = makeRecord(kHelpLevel, page, 0, false);
    for (size_t i = 0; i < help->codes.size(); ++i)
        record->setSlotData(static_cast<int>(i), help->codes[i]);
    return record;
}

PatternData* PatternManager::getData(int level) const
{
    if (level == kPuzzleLevel) return puzzle_.get();
    if (level == kDailyLevel) return daily_.get();
    for (const auto& record : patterns_)
        if (record && record->getLevel() == level) return record.get();
    return nullptr;
}

int PatternManager::getCount() const
{
    return patterns_.size();
}
