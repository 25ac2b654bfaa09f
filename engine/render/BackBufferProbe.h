// Whether the window's back buffer keeps the last frame presented: Probing while frames are
// presented from the kept texture with a mark of a known colour drawn into a corner and read back
// at the next present; Kept once every mark of a round of them was found again (frames are then
// drawn straight into the window); Lost for good once one was not.
#pragma once

struct SDL_Renderer;

namespace engine {

class BackBufferProbe {
  public:
    bool isKept() const { return state_ == State::Kept; }
    // Lost for good (the user asks for frames kept in a texture).
    void lose() { state_ = State::Lost; }
    // The back buffer is to be probed again (its size or the window's state changed).
    void probeAgain();
    // Before this present's copy: whether the back buffer still shows the mark of the last present.
    // `opengl`: SDL's desktop OpenGL renderer, told which buffer to read.
    void checkMark(SDL_Renderer* renderer, bool opengl);
    // After it: the next mark drawn into it.
    void mark(SDL_Renderer* renderer);

  private:
    void trust();

    enum class State { Probing, Kept, Lost };
    State state_ = State::Probing;
    int marksFound_ = 0;
    int markShown_ = -1;   // the mark in the back buffer last presented; -1 for none
    bool trusted_ = false; // once, for the log
};

} // namespace engine
