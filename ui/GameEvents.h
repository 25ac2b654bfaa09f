// The game's events: the names the screens, the board and the layers post, and the main scene
// observes, each with what it reports. The trace shows them as "event NAME".
#pragma once

namespace events {

// The level map has slid away.
inline constexpr const char* kRemoveLevelSelect = "REMOVE_LEVELSELECT";
// The board has slid away.
inline constexpr const char* kRemovePlay = "REMOVE_PLAY";
// The result screen has slid away.
inline constexpr const char* kRemoveClear = "REMOVE_CLEAR";
// The head-up display has slid away.
inline constexpr const char* kRemoveHud = "REMOVE_HUD";
// The options screen has slid away.
inline constexpr const char* kRemoveOption = "REMOVE_OPTION";
// The help screen has slid away.
inline constexpr const char* kRemoveHelp = "REMOVE_HELP";
// The message box has slid away.
inline constexpr const char* kRemoveMessageBox = "REMOVE_MESSAGEBOX";
// The blind has closed over the map: the board replaces it.
inline constexpr const char* kShowGame = "SHOW_GAME";
// The restart button: the board starts again.
inline constexpr const char* kResetGame = "RESET_GAME";
// Leaving the level from the options.
inline constexpr const char* kForceExitGame = "FORCE_EXIT_GAME";
// The board's progress, a Float percent.
inline constexpr const char* kUpdateProcess = "UPDATE_PROCESS";
// One tile of the solved board has flown away.
inline constexpr const char* kClearTileEvent = "CLEAR_TILE_EVENT";
// The map scrolls: an Integer direction for the background.
inline constexpr const char* kUpdateBackground = "UPDATE_BACKGROUND";
// The hint button.
inline constexpr const char* kShowHint = "SHOW_HINT";
// A level picked on the map.
inline constexpr const char* kSelectLevel = "SELECT_LEVEL";
// The solved board's play-out has ended.
inline constexpr const char* kClearLevel = "CLEAR_LEVEL";
// The result screen's retry button.
inline constexpr const char* kRetryLevel = "RETRY_LEVEL";
// The result screen's next button.
inline constexpr const char* kNextLevel = "NEXT_LEVEL";
// The result screen's map button.
inline constexpr const char* kExitGame = "EXIT_GAME";
// The blind has closed after a solve: the result replaces the board.
inline constexpr const char* kProcessClear = "PROCESS_CLEAR";
// The blind has closed for a retry.
inline constexpr const char* kProcessRetry = "PROCESS_RETRY";
// The blind has closed for the next level.
inline constexpr const char* kProcessNextLevel = "PROCESS_NEXTLEVEL";
// The blind has closed for the map.
inline constexpr const char* kProcessExitGame = "PROCESS_EXITGAME";
// The options button.
inline constexpr const char* kShowOption = "SHOW_OPTION";
// The options screen closes.
inline constexpr const char* kHideOption = "HIDE_OPTION";
// A help page opens (from the button, or by itself on a new rule).
inline constexpr const char* kShowHelp = "SHOW_HELP";
// The help screen closes.
inline constexpr const char* kHideHelp = "HIDE_HELP";
// The records screen has slid away.
inline constexpr const char* kRemoveRecords = "REMOVE_RECORDS";
// The options' leaderboard button where no game-services client shows one.
inline constexpr const char* kShowRecords = "SHOW_RECORDS";
// The records screen closes.
inline constexpr const char* kHideRecords = "HIDE_RECORDS";
// The "make a puzzle" panel has slid away.
inline constexpr const char* kRemovePuzzle = "REMOVE_PUZZLE";
// The options' "make a puzzle" button.
inline constexpr const char* kShowPuzzle = "SHOW_PUZZLE";
// The "make a puzzle" panel closes.
inline constexpr const char* kHidePuzzle = "HIDE_PUZZLE";
// The panel has asked for a puzzle (a fresh one, or a code's): its board opens.
inline constexpr const char* kPlayPuzzle = "PLAY_PUZZLE";
// The panel refused a typed code (a String, the code as typed): the screen reader says so.
inline constexpr const char* kRefusePuzzle = "REFUSE_PUZZLE";
// The day's puzzle entry on the map: the calendar of the last days opens.
inline constexpr const char* kShowCalendar = "SHOW_CALENDAR";
// The calendar closes.
inline constexpr const char* kHideCalendar = "HIDE_CALENDAR";
// The calendar has slid away.
inline constexpr const char* kRemoveCalendar = "REMOVE_CALENDAR";
// A day picked on the calendar (an Integer: the date as days since 1970-01-01).
inline constexpr const char* kPlayDaily = "PLAY_DAILY";
// A locked level picked on the map.
inline constexpr const char* kShowPrevLevelMessage = "SHOW_PREVLEVELMESSAGE";

// Every event, as the main scene observes them.
inline constexpr const char* kAll[] = {
    kRemoveLevelSelect, kRemovePlay,       kRemoveClear,      kRemoveHud,
    kRemoveOption,      kRemoveHelp,       kRemoveMessageBox, kShowGame,
    kResetGame,         kForceExitGame,    kUpdateProcess,    kClearTileEvent,
    kUpdateBackground,  kShowHint,         kSelectLevel,      kClearLevel,
    kRetryLevel,        kNextLevel,        kExitGame,         kProcessClear,
    kProcessRetry,      kProcessNextLevel, kProcessExitGame,  kShowOption,
    kHideOption,        kShowHelp,         kHideHelp,         kShowPrevLevelMessage,
    kRemoveRecords,     kShowRecords,      kHideRecords,      kRemovePuzzle,
    kShowPuzzle,        kHidePuzzle,       kPlayPuzzle,       kRefusePuzzle,
    kShowCalendar,      kHideCalendar,     kRemoveCalendar,   kPlayDaily,
};

} // namespace events
