// What a screen reader says of the game, which it cannot read off the drawn screen: each screen
// as it opens, the level and its puzzle family, the board's progress, refused steps and the
// result, in the game's language.
#pragma once

#include <string>

class Narrator {
  public:
    // The level map, with the level it opens next.
    void onMap(int nextLevel);
    // A level's board, of this pattern type.
    void onLevel(int level, int patternType);
    // A board a code or the puzzle panel made, which has its code in place of a number.
    void onPuzzle(const std::string& code, int patternType);
    // The day's puzzle of a date ("2027-01-04") opens, and is solved.
    void onDaily(const std::string& date, int patternType);
    void onDailyCleared(const std::string& date);
    // The board's progress in percent; said only when its whole number changes, and no more once
    // the board is solved.
    void onProgress(float percent);
    void onRefusedStep();
    void onCleared(int level);
    void onPuzzleCleared(const std::string& code);
    void onOptions();
    void onPuzzlePanel();
    // The panel refused the code typed.
    void onPuzzleRefused(const std::string& code);
    void onHelp();
    // A message box's text, by its locale key.
    void onMessage(const char* key);

  private:
    // The locale text of `key` with "{name}" put in for each name's value.
    void say(const char* key, const std::string& name = {}, const std::string& value = {},
             const std::string& name2 = {}, const std::string& value2 = {});
    int lastPercent_ = -1;
};
