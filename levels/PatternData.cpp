// One level's record: decoding of the slot codes and the plain field accessors.
#include "levels/PatternData.h"

#include "engine/core/Log.h"

// Turns compact slot codes into parallel type, X and Y arrays, and keeps the slot count and board
// extents that go with them. setSlotData is the full path in: it splits a code, stores the parts
// through the slot setters, then widens the extents and raises the count. The slot setters alone
// touch only the arrays, so code that calls them directly must keep count and extents right
// itself. Reads outside the index range give the same values the constructor fills in.
PatternData::PatternData()
{
    for (int i = 0; i < kMaxSlots; ++i) {
        slotType_[i] = kEmptySlotType;
        slotX_[i] = -1;
        slotY_[i] = -1;
    }
}

PatternData::~PatternData() = default;

int PatternData::getLevel() const
{
    return level_;
}
void PatternData::setLevel(int level)
{
    level_ = level;
}
int PatternData::getPatternType() const
{
    return patternType_;
}
void PatternData::setPatternType(int type)
{
    patternType_ = type;
}
int PatternData::getHintCount() const
{
    return hintCount_;
}
void PatternData::setHintCount(int count)
{
    hintCount_ = count;
}
bool PatternData::getShowBegin() const
{
    return showBegin_;
}
void PatternData::setShowBegin(bool showBegin)
{
    showBegin_ = showBegin;
}
int PatternData::getCount() const
{
    return count_;
}
void PatternData::setCount(int count)
{
    count_ = count;
}
int PatternData::getMaxSlotX() const
{
    return maxSlotX_;
}
void PatternData::setMaxSlotX(int x)
{
    maxSlotX_ = x;
}
int PatternData::getMaxSlotY() const
{
    return maxSlotY_;
}
void PatternData::setMaxSlotY(int y)
{
    maxSlotY_ = y;
}

void PatternData::setSlotData(int index, int code)
{
    if (!isSlotIndex(index)) {
        // Writing past the arrays would corrupt the record; the count keeps matching the stored slots.
        engine::log(
            "PatternData::setSlotData() - slot index (%d) outside 0 to %d, code %d of level %d ignored.",
            index, kMaxSlots - 1, code, level_);
        return;
    }
    // Integer division peels the digits off from the left: 21102 gives type 21 and rest 102, then
    // hundreds 1, x 0 and y 2.
    const int type = code / 1000;
    int rest = code - type * 1000;
    const int hundreds = rest / 100;
    rest -= hundreds * 100; // the hundreds digit carries nothing the game reads
    const int x = rest / 10;
    const int y = rest % 10;

    setSlotType(index, type);
    setSlotX(index, x);
    setSlotY(index, y);
    // The extents are one past the largest coordinate, so x 2 makes the width 3.
    if (getMaxSlotX() < x + 1) setMaxSlotX(x + 1);
    if (getMaxSlotY() < y + 1) setMaxSlotY(y + 1);
    // Counts calls, not distinct indices, so each index must be decoded just once for the count to
    // match the slots.
    setCount(getCount() + 1);
}

void PatternData::setSlotType(int index, int type)
{
    if (isSlotIndex(index)) slotType_[index] = type;
}

int PatternData::getSlotType(int index) const
{
    return isSlotIndex(index) ? slotType_[index] : kEmptySlotType;
}

void PatternData::setSlotX(int index, int x)
{
    if (isSlotIndex(index)) slotX_[index] = x;
}

int PatternData::getSlotX(int index) const
{
    return isSlotIndex(index) ? slotX_[index] : -1;
}

void PatternData::setSlotY(int index, int y)
{
    if (isSlotIndex(index)) slotY_[index] = y;
}

int PatternData::getSlotY(int index) const
{
    return isSlotIndex(index) ? slotY_[index] : -1;
}
