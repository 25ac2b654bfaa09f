// The level map's chain under a finger and after it, as a pure model stepped by elapsed time, so
// a fling carries the chain as far at 30 frames a second as at 240.
#pragma once

class ChainMotion {
  public:
    // A move faster than this carries the chain (and cancels a tap): 5 units in a 60th of a second.
    static constexpr float kDragSpeed = 300;
    // A move with no time since the one before (a key's or the wheel's flick, a script's lines in
    // one frame) counts as this long after it.
    static constexpr float kInstantStep = 1.0f / 60;
    // After the frame of the last move that carried it, the chain glides on for this long, less
    // a 60th of a second, its speed falling evenly to rest.
    static constexpr float kGlideSeconds = 1;
    // The falling speed stands this far ahead of an even fall to zero, so the glide's first 60th
    // of a second is just under the move's own speed, as the map has always glided.
    static constexpr float kLeadSeconds = 1.0f / 120;

    // The finger moved `distance` units `elapsed` seconds after its last move (or its press). The
    // chain glides on at this move's speed; true when the move is fast enough to carry the chain,
    // which restarts the glide.
    bool onMove(float distance, float elapsed);
    // A touch or the end of the glide: the chain is at rest.
    void stop();
    // The distance the chain glides in the next `dt` seconds. A frame in which the finger carried
    // the chain glides at the finger's speed throughout, however long it is; the fall starts after.
    float step(float dt);

    bool isGliding() const { return gliding_; }
    // Units a second of the last move.
    float getSpeed() const { return speed_; }
    // Of the glide, from kGlideSeconds down to 0.
    float getRemaining() const { return remaining_; }

  private:
    float speed_ = 0;
    float remaining_ = 0;
    bool gliding_ = false;
    bool carried_ = false; // a move carried the chain since the last step
};
