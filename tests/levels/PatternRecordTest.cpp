// The level record: slot-code decoding, the board's bounding box and count, and the guarded writes.
#include "engine/core/Log.h"
#include "levels/PatternData.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts the codes into slots 0, 1, 2 and so on in list order. Only slot data is written; level and
// pattern type stay as makeRef left them.
engine::RefPtr<PatternData> recordOf(const std::vector<int>& codes)
{
    auto record = engine::makeRef<PatternData>();
    for (size_t i = 0; i < codes.size(); ++i)
        record->setSlotData(static_cast<int>(i), codes[i]);
    return record;
}

// Collects the debug log while a test provokes it on purpose.
using testsupport::LogCapture;

TEST(PatternRecord, FreshRecordIsEmpty)
{
    PatternData record;
    EXPECT_EQ(record.getLevel(), 0);
    EXPECT_EQ(record.getPatternType(), 0);
    EXPECT_EQ(record.getHintCount(), 0);
    EXPECT_FALSE(record.getShowBegin());
    EXPECT_EQ(record.getCount(), 0);
    EXPECT_EQ(record.getMaxSlotX(), 0);
    EXPECT_EQ(record.getMaxSlotY(), 0);
    for (int i = 0; i < PatternData::kMaxSlots; ++i) {
        // 10 marks a slot that was not written, and -1 its missing cell, since 0 would be a real
        // column or row.
        EXPECT_EQ(record.getSlotType(i), 10) << i;
        EXPECT_EQ(record.getSlotX(i), -1) << i;
        EXPECT_EQ(record.getSlotY(i), -1) << i;
    }
}

struct DecodeCase {
    int code;
    int type;
    int x;
    int y;
};

TEST(PatternRecord, DecodesTypeColumnAndRowAndDropsTheHundreds)
{
    // A code reads from the right: the units are the row, the tens the column, the hundreds are
    // ignored and the rest is the type. So 11399 gives row 9, column 9, drops the 3 and leaves 11.
    const DecodeCase cases[] = {
        {21101, 21, 0, 1}, {53110, 53, 1, 0},   {15002, 15, 0, 2}, {11399, 11, 9, 9},
        {41000, 41, 0, 0}, {111321, 111, 2, 1}, // more than five digits: a three-digit slot type
    };
    for (const DecodeCase& c : cases) {
        PatternData record;
        record.setSlotData(0, c.code);
        EXPECT_EQ(record.getSlotType(0), c.type) << c.code;
        EXPECT_EQ(record.getSlotX(0), c.x) << c.code;
        EXPECT_EQ(record.getSlotY(0), c.y) << c.code;
        // The maxima are sizes, one past the highest index: column 9 in 11399 gives a width of 10.
        EXPECT_EQ(record.getMaxSlotX(), c.x + 1) << c.code;
        EXPECT_EQ(record.getMaxSlotY(), c.y + 1) << c.code;
        EXPECT_EQ(record.getCount(), 1) << c.code;
    }
}

struct BoxCase {
    std::vector<int> codes;
    int width;
    int height;
    int count;
};

// Only the largest column and row matter: 11123, 11124 and 11134 reach column 3 and row 4, so the
// box is 4 by 5.
TEST(PatternRecord, BoundingBoxIsMeasuredFromColumnAndRowZeroAndCountCountsCalls)
{
    const BoxCase cases[] = {
        {{21101, 22111, 23110, 24100}, 2, 2, 4},
        {{11201, 11211, 11110, 11100, 11201, 11211}, 2, 2, 6}, // repeats count, tiles do not
        {{11123, 11124, 11134}, 4, 5, 3},                      // columns 0 and 1 are empty but counted
        {{11155}, 6, 6, 1},
    };
    for (const BoxCase& c : cases) {
        auto record = recordOf(c.codes);
        EXPECT_EQ(record->getMaxSlotX(), c.width);
        EXPECT_EQ(record->getMaxSlotY(), c.height);
        EXPECT_EQ(record->getCount(), c.count);
    }
}

TEST(PatternRecord, SlotIndexOutsideTheArraysWritesNothingAndLogsOneLine)
{
    LogCapture log;
    auto record = recordOf({21101, 22111});
    // If accepted, 11155 would stretch the box to 6 by 6, so the unchanged sizes below show that a
    // refused write leaves the box alone as well as the slots.
    record->setSlotData(81, 11155);
    record->setSlotData(-1, 11155);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("(81)"), std::string::npos) << log.lines[0];
    EXPECT_EQ(record->getCount(), 2);
    EXPECT_EQ(record->getMaxSlotX(), 2);
    EXPECT_EQ(record->getMaxSlotY(), 2);
    EXPECT_EQ(record->getSlotType(81), 10);
    EXPECT_EQ(record->getSlotX(-1), -1);

    // The last slot of the arrays is still written.
    record->setSlotData(80, 11133);
    EXPECT_EQ(record->getSlotType(80), 11);
    // Slots 2 to 79 were skipped, yet the count goes from 2 to 3: it follows accepted writes, not
    // the highest index.
    EXPECT_EQ(record->getCount(), 3);
    EXPECT_EQ(log.lines.size(), 2u);
}

} // namespace
