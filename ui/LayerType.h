// The kinds of screen layer. A layer's kind names the event its slide-out ends with, and the main
// scene keeps one layer of each kind at most, so the kind also names the owner of a touch.
#pragma once

enum class LayerType {
    None = 0, // not set: posts no removal event
    Background = 1,
    LevelSelect = 2,
    Play = 3,
    Clear = 4,
    Hud = 5,
    Option = 6,
    Help = 7,
    MessageBox = 8,
    Records = 9,
    Puzzle = 10,
    Calendar = 11,
};
