// One level button of the level map: a tinted tile that shows the level's number and whether it
// is locked, cleared or the current one. It only draws; the map places it and does the hit tests.
#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class LevelButtonNode : public engine::Node {
  public:
    // Button states.
    static constexpr int kLocked = 0;
    static constexpr int kCleared = 1;
    static constexpr int kNone = 2;
    static constexpr int kCurrent = 3;
    // Seconds the current level's ring takes for one turn.
    static constexpr float kRingTurnSeconds = 3.0f;
    // The number in the board's own bold digits, smaller as it grows longer so that it stays
    // inside the tile; a locked button's, under its lock, is smaller still.
    static constexpr float kLabelFontSize = 17;
    static constexpr float kTwoDigitFontSize = 16;
    static constexpr float kThreeDigitFontSize = 13;
    static constexpr float kLockedLabelFontSize = 11;
    // The size of a level's number on a button of the given state.
    static float labelFontSize(int state, int level);

    // A fresh button: state none, level 0, no parts.
    static engine::RefPtr<LevelButtonNode> create();
    bool init() override;

    virtual int getState() const { return state_; }
    virtual void setState(int state) { state_ = state; }
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int level) { level_ = level; }

    // Makes the base and inner tiles, fitted to the content size the owner has set.
    void onInitialize();
    // Rebuilds the icon, ring and label for a new state and recolours the tiles.
    void onUpdateType(int state);
    // Shows another number; a button without a label only keeps it for the label to come.
    void onUpdateLevel(int level);
    // Starts the ring's endless turn (the argument is not used).
    void onPlayCurrentNode(bool play);
    // The base tile's colour, white without a base: the map's lines take it.
    engine::Color3B getNodeColor() const;

    // The tint of a state: pink locked, blue cleared, orange otherwise.
    static engine::Color3B getStateColor(int state);

    engine::Sprite* getBaseNode() const { return baseNode_; }
    engine::Sprite* getInnerNode() const { return innerNode_; }
    engine::Sprite* getIconNode() const { return iconNode_; }
    engine::Sprite* getAnimNode() const { return animNode_; }
    engine::Label* getLevelLabel() const { return levelLabel_; }

  protected:
    void onCreateBaseNode();
    void onCreateInnerNode();
    void onCreateIconNode();
    void onCreateAnimNode();
    void onCreateLevelTextNode();
    void onUpdateColor();

  private:
    // Takes a part off the button, with its running actions, and forgets it.
    void removePart(engine::Node*& part);

    int state_ = kNone;
    int level_ = 0;
    engine::Sprite* baseNode_ = nullptr;
    engine::Sprite* innerNode_ = nullptr;
    engine::Sprite* iconNode_ = nullptr;
    engine::Sprite* animNode_ = nullptr;
    engine::Label* levelLabel_ = nullptr;
};
