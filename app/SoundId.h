// The game's sound effects, by what they accompany. The joining tones rise through the ids from
// the first to the last, one step per tile joined.
#pragma once

enum class SoundId {
    Silent = 0,
    Button = 1,
    MessageBox = 2,
    Blind = 3,
    LevelClear = 4,
    BoardComplete = 5,
    FirstJoinTone = 6,
    LastJoinTone = 13,
    Refused = 14, // the soft refusal of a step
};
