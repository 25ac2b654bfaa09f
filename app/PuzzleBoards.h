// The boards made on the device that a player can name by a code: which request made the board
// of a level (an endless level, a day's puzzle, the puzzle in play), and the one puzzle a code or
// the "make a puzzle" panel asked for, made on a worker thread while the blind closes.
#pragma once

#include "generator/PuzzleRequest.h"
#include "generator/PuzzleWorker.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

class PuzzleBoards {
  public:
    static PuzzleBoards* getInstance();

    // The request that made the board of `level`: false for a catalogue level, or a level no
    // request is known for.
    bool getRequest(int level, PuzzleRequest* request) const;
    // The board of `level` was made from `request` (a day's puzzle tells it here).
    void setRequest(int level, const PuzzleRequest& request);
    // The code of the board of `level`; empty when it has none.
    std::string getCode(int level) const;

    // Starts making the request's board as the puzzle to play (the worker's, off the frame); false
    // with a one-line reason when the request names no offered board.
    bool ask(const PuzzleRequest& request, std::string* error);
    // The code, or the typed text, as a puzzle to play: false with a one-line reason (naming it)
    // when it is damaged or names no board.
    bool askCode(const std::string& code, std::string* error);
    // Whether a puzzle was asked for and not yet taken.
    bool isAsked() const { return asked_ != 0; }
    // The asked puzzle's board becomes the one PatternManager::kPuzzleLevel plays, once made (this
    // waits for it); false with a one-line reason when none could be made.
    bool take(std::string* error);
    // Plays the request's board at once (the command line's puzzle, made before the window opens).
    bool makeNow(const PuzzleRequest& request, std::string* error);

    // Whether boards of this family, size and band are made (the panel offers only those).
    static bool isOffered(int family, int size, int band);
    // A fresh seed for the panel's boards.
    static uint64_t getFreshSeed();

  private:
    PuzzleBoards();
    void startWorker();
    void place(const PuzzleRequest& request, const LevelRow& row);

    std::map<int, PuzzleRequest> known_;
    // The requests the worker is asked to make, by key; shared with its thread.
    mutable std::mutex mutex_;
    std::map<int, PuzzleRequest> jobs_;
    int nextKey_ = 1;
    int asked_ = 0;
    bool started_ = false;
    PuzzleRequest askedRequest_;
    PuzzleWorker worker_;
};
