// One level (or one help demonstration) as the board needs it: the puzzle type, two carried flags and
// the ordered slot list, decoded from compact slot codes into three parallel arrays.
#pragma once

#include "engine/core/Ref.h"

class PatternData : public engine::Ref {
  public:
    // A record holds at most this many slots (indices 0 to 80).
    static constexpr int kMaxSlots = 81;
    // The value of an empty slot's type, and of a slot's X and Y before it is written.
    static constexpr int kEmptySlotType = 10;

    PatternData();
    ~PatternData() override;

    virtual int getLevel() const;
    virtual void setLevel(int level);
    virtual int getPatternType() const;
    virtual void setPatternType(int type);
    virtual int getHintCount() const;
    virtual void setHintCount(int count);
    virtual bool getShowBegin() const;
    virtual void setShowBegin(bool showBegin);
    virtual int getCount() const;
    virtual void setCount(int count);
    virtual int getMaxSlotX() const;
    virtual void setMaxSlotX(int x);
    virtual int getMaxSlotY() const;
    virtual void setMaxSlotY(int y);

    // Decodes one slot code (type x 1000 + hundreds x 100 + X x 10 + Y) into slot `index` and grows the
    // board's bounding box and the count. An index outside 0 to 80 is logged and changes nothing.
    void setSlotData(int index, int code);

    // Accessors of the decoded arrays; an index outside 0 to 80 reads as an untouched slot and writes
    // nothing.
    void setSlotType(int index, int type);
    int getSlotType(int index) const;
    void setSlotX(int index, int x);
    int getSlotX(int index) const;
    void setSlotY(int index, int y);
    int getSlotY(int index) const;

  private:
    static bool isSlotIndex(int index) { return index >= 0 && index < kMaxSlots; }

    int level_ = 0;
    int patternType_ = 0;
    int hintCount_ = 0;
    bool showBegin_ = false;
    int count_ = 0;
    int maxSlotX_ = 0;
    int maxSlotY_ = 0;
    int slotType_[kMaxSlots];
    int slotX_[kMaxSlots];
    int slotY_[kMaxSlots];
};
