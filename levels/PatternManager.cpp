// The level catalogue: adding rows, the help records and the look-ups.
#include "levels/PatternManager.h"

#include "engine/core/Log.h"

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
    switch (page) {
    case 1: // Black, the basic path
        return onAddHelpPatternData(kHelpLevel, page, 0, false, 21101, 11111, 11110, 22100, 0);
    case 2: // Black, hidden tiles
        return onAddHelpPatternData(kHelpLevel, page, 0, false, 21102, 11112, 41122, 11121, 23120, 11110,
                                    41111, 11101, 25100, 0);
    case 3: // Black, arrow tiles
        return onAddHelpPatternData(kHelpLevel, page, 0, false, 21102, 11101, 11100, 53110, 11111, 11112,
                                    22122, 11121, 23120, 0);
    case 4: // Numberlink, the basic rule
        return onAddHelpPatternData(kHelpLevel, page, 0, false, 11101, 11102, 11112, 11122, 11111, 11100,
                                    11110, 11120, 11121, 0);
    case 5: // Numberlink, one-link variant
        return onAddHelpPatternData(kHelpLevel, page, 0, false, 11111, 11100, 11110, 11120, 11121, 11122,
                                    11112, 11102, 11101, 0);
    case 6: // Numberlink, hidden numbers
        return onAddHelpPatternData(kHelpLevel, page, 0, false, 11102, 11101, 11112, 11111, 11100, 11110,
                                    11120, 11121, 11122, 0);
    case 7: // Varavave, the basic rule
        return onAddHelpPatternData(kHelpLevel, page, 0, false, 11101, 11111, 11110, 11100, 0);
    case 8: // Varavave, collapse counts
        return onAddHelpPatternData(kHelpLevel, page, 0, false, 11201, 11211, 11110, 11100, 11201, 11211, 0);
    case 9: // Varavave, collapse counts on a larger board
        return onAddHelpPatternData(kHelpLevel, page, 0, false, 11302, 11312, 11222, 11221, 11220, 11210,
                                    11200, 11201, 11302, 11312, 11222, 11221, 11220, 11210, 11200, 11201,
                                    11302, 11312, 11111, 0);
    default:
        return nullptr;
    }
}

PatternData* PatternManager::getData(int level) const
{
    for (const auto& record : patterns_)
        if (record && record->getLevel() == level) return record.get();
    return nullptr;
}

int PatternManager::getCount() const
{
    return patterns_.size();
}
