// The level map's buttons: which parts each state shows, their colours and fit, the turning ring
// of the current level, and state or level changes that must leave the parts alone.
#include "screens/LevelButtonNode.h"

#include "app/DisplayConfig.h"
#include "engine/scene/SpriteFrameCache.h"

#include "ScreenStage.h"

namespace {

// Builds 48-unit level buttons and checks which parts each state gives them, where the parts sit
// and how they are coloured. The two tiles come from onInitialize, while icon, ring and number
// come and go with onUpdateType; onUpdateLevel only changes the number. Several tests therefore
// change the state of a finished button and look for parts that were left behind, lost or
// needlessly replaced.
constexpr engine::Color3B kPink{251, 78, 97};
constexpr engine::Color3B kBlue{31, 145, 198};
constexpr engine::Color3B kOrange{238, 164, 18};
// The current level's number stands on a deeper orange than its rim, readable under white.
constexpr engine::Color3B kOrangeFill{176, 120, 12};
const engine::Color4B kDarkText{17, 18, 23, 255};
constexpr float kSide = 48; // a tenth of a 480-high screen

class LevelButtonNodeTest : public screens_test::ScreenStage {
  protected:
    // The order matters: onInitialize makes the tiles that onUpdateType then colours, and
    // onUpdateLevel comes last to write the number into a label that the state may have created.
    // With kNone the state does not change, so the button keeps only its two tiles.
    LevelButtonNode* addButton(int state, int level)
    {
        auto button = LevelButtonNode::create();
        button->setAnchorPoint({0.5f, 0.5f});
        button->setContentSize({kSide, kSide});
        button->setPosition(160, 240);
        button->onInitialize();
        button->onUpdateType(state);
        button->onUpdateLevel(level);
        scene->addChild(button);
        return button;
    }
};

// Sprites are compared with the cached frame itself, so equality means the same picture and not
// merely one of the same size.
engine::SpriteFrame* frame(const char* name)
{
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

// A fitted part is 48 wide with its middle at (24, 24) in the button's own space. As only the
// width is compared, the height is left open.
void expectFitted(const engine::Node* part)
{
    ASSERT_NE(part, nullptr);
    const engine::Rect box = part->getBoundingBox();
    EXPECT_NEAR(box.size.width, kSide, 1e-3);
    EXPECT_NEAR(box.getMidX(), kSide / 2, 1e-3);
    EXPECT_NEAR(box.getMidY(), kSide / 2, 1e-3);
}

TEST_F(LevelButtonNodeTest, EachStateShowsItsOwnPartsInItsColour)
{
    struct Case {
        int state;
        const char* icon; // nullptr: none
        bool ring;
        bool label;
        engine::Color3B colour, fill;
    };
    // Rim and fill differ only for the current level. getNodeColor is expected to report the rim's
    // colour, not the fill's.
    const Case cases[] = {
        {LevelButtonNode::kLocked, "icon_locked.png", false, true, kPink, kPink},
        {LevelButtonNode::kCleared, "icon_cleared.png", false, true, kBlue, kBlue},
        {LevelButtonNode::kCurrent, nullptr, true, true, kOrange, kOrangeFill},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        LevelButtonNode* button = addButton(c.state, 17);
        EXPECT_EQ(button->getState(), c.state);
        expectFitted(button->getBaseNode());
        expectFitted(button->getInnerNode());
        EXPECT_EQ(button->getBaseNode()->getSpriteFrame(), frame("tile_base.png"));
        EXPECT_EQ(button->getInnerNode()->getSpriteFrame(), frame("tile_inner.png"));
        // The checked z-orders run 10 for the base, 30 for the inner tile, 40 for the icon and 50
        // for the number, so the number is drawn over everything else checked here.
        EXPECT_EQ(button->getBaseNode()->getLocalZOrder(), 10);
        EXPECT_EQ(button->getInnerNode()->getLocalZOrder(), 30);
        EXPECT_EQ(button->getBaseNode()->getColor(), c.colour);
        EXPECT_EQ(button->getInnerNode()->getColor(), c.fill);
        EXPECT_EQ(button->getNodeColor(), c.colour);

        if (c.icon) {
            ASSERT_NE(button->getIconNode(), nullptr);
            EXPECT_EQ(button->getIconNode()->getSpriteFrame(), frame(c.icon));
            EXPECT_EQ(button->getIconNode()->getLocalZOrder(), 40);
            EXPECT_EQ(button->getIconNode()->getColor(),
                      engine::Color3B::white()); // icons keep their colours
            // The locked state is left out because its lock is smaller than the tile and sits
            // higher; the next test checks that.
            if (c.state != LevelButtonNode::kLocked) expectFitted(button->getIconNode());
        } else {
            EXPECT_EQ(button->getIconNode(), nullptr);
        }
        if (c.ring) {
            ASSERT_NE(button->getAnimNode(), nullptr);
            EXPECT_EQ(button->getAnimNode()->getSpriteFrame(), frame("tile_around.png"));
            EXPECT_EQ(button->getAnimNode()->getColor(), c.colour);
            expectFitted(button->getAnimNode());
        } else {
            EXPECT_EQ(button->getAnimNode(), nullptr);
        }
        if (c.label) {
            ASSERT_NE(button->getLevelLabel(), nullptr);
            EXPECT_EQ(button->getLevelLabel()->getString(), "17");
            EXPECT_EQ(button->getLevelLabel()->getLocalZOrder(), 50);
        } else {
            EXPECT_EQ(button->getLevelLabel(), nullptr);
        }
        // The two tiles are always there. Each row comes to 4: locked and cleared add an icon and
        // a number, the current level a ring and a number. The count catches extra children that
        // the checks above would not see.
        const int parts = 2 + (c.icon ? 1 : 0) + (c.ring ? 1 : 0) + (c.label ? 1 : 0);
        EXPECT_EQ(button->getChildrenCount(), parts);
    }
}

// A locked button shows where the chain is going: a smaller lock in its upper part and the number,
// dark on the pink and no smaller than the game's smallest text, below it.
TEST_F(LevelButtonNodeTest, ALockedNumberShowsDarkUnderASmallerLock)
{
    LevelButtonNode* locked = addButton(LevelButtonNode::kLocked, 42);
    engine::Label* label = locked->getLevelLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "42");
    EXPECT_GE(label->getFontSize(), kMinimumFontSize);
    EXPECT_EQ(label->getTextColor(), kDarkText);
    EXPECT_EQ(label->getOpacity(), 255) << "a dimmed number could not be read on the pink";
    // In the button's space y grows upwards, so a middle above 24 lies in the upper half and the
    // number's below 24 in the lower.
    const engine::Rect lock = locked->getIconNode()->getBoundingBox();
    EXPECT_LT(lock.size.width, kSide);
    EXPECT_GT(lock.getMidY(), kSide / 2);
    EXPECT_LT(label->getPositionY(), kSide / 2);
}

// Longer numbers are drawn smaller, so that level 250's stays inside its tile as level 5's does,
// and never below the game's smallest text.
TEST_F(LevelButtonNodeTest, EveryNumberFitsInsideItsTile)
{
    // One, two and three digits, each in all three states that show a number.
    for (int level : {5, 42, 250}) {
        for (int state : {LevelButtonNode::kLocked, LevelButtonNode::kCleared, LevelButtonNode::kCurrent}) {
            SCOPED_TRACE(std::to_string(level) + " in state " + std::to_string(state));
            engine::Label* label = addButton(state, level)->getLevelLabel();
            ASSERT_NE(label, nullptr);
            // The limit is 0.6 * 48 = 28.8 units. getTextSize measures the drawn text;
            // getDimensions would give the label's box, which is the whole tile.
            EXPECT_LE(label->getTextSize().width, 0.6f * kSide) << "wider than the tile's inner square";
            EXPECT_GE(label->getFontSize(), kMinimumFontSize);
        }
    }
}

TEST_F(LevelButtonNodeTest, ClearedNumberSitsFivePercentLowCurrentNumberCentred)
{
    LevelButtonNode* cleared = addButton(LevelButtonNode::kCleared, 4);
    LevelButtonNode* current = addButton(LevelButtonNode::kCurrent, 5);
    for (LevelButtonNode* button : {cleared, current}) {
        engine::Label* label = button->getLevelLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getFontSize(), LevelButtonNode::kLabelFontSize); // one digit
        EXPECT_EQ(label->getFontFile(), kDigitFont);
        EXPECT_GT(label->getEmbolden(), 0) << "as heavy as the board's digits";
        EXPECT_EQ(label->getDimensions(), engine::Size(kSide, kSide));
        EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Center);
        EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::Center);
        EXPECT_FLOAT_EQ(label->getPositionX(), kSide / 2);
    }
    // The whole text box is shifted: 24 - 0.05 * 48 = 21.6, while the current level's number stays
    // at 24.
    EXPECT_FLOAT_EQ(cleared->getLevelLabel()->getPositionY(), kSide / 2 - 0.05f * kSide);
    EXPECT_FLOAT_EQ(current->getLevelLabel()->getPositionY(), kSide / 2);
}

TEST_F(LevelButtonNodeTest, CurrentRingTurnsOnceEveryThreeSeconds)
{
    LevelButtonNode* button = addButton(LevelButtonNode::kCurrent, 1);
    engine::Sprite* ring = button->getAnimNode();
    ASSERT_NE(ring, nullptr);
    // The ring looks the same after a twelfth of a turn (its dashes), so it is seen where it is
    // within one dash, in poses of 2 degrees: 120 degrees a second.
    auto withinDash = [](float degrees) { return std::fmod(std::fmod(degrees, 30.0f) + 30.0f, 30.0f); };
    // The degrees are those expected after all steps so far, taken within one 30-degree dash: 0.1
    // s gives 12, 0.2 s gives 24, 0.25 s gives 30 and so 0, 0.4 s gives 48 and so 18, and 3.0 s
    // gives the full 360 and so 0.
    struct Step {
        float seconds, degrees;
    } steps[] = {{0.1f, 12}, {0.1f, 24}, {0.05f, 0}, {0.15f, 18}, {2.6f, 0}};
    float elapsed = 0;
    for (const Step& step : steps) {
        advance(step.seconds);
        elapsed += step.seconds;
        // The shift by one degree keeps an angle just short of a dash near 0. A ring at 359.5
        // becomes 360.5, then 0.5 within the dash, then -0.5, where without the shift it would
        // read 29.5. The tolerance is half a 2-degree pose plus a little for rounding.
        EXPECT_NEAR(withinDash(ring->getRotation() + 1) - 1, step.degrees, 1.01)
            << "after " << elapsed << " s";
    }
    // Starting the turn again keeps its pace rather than adding a second turn.
    button->onPlayCurrentNode(true);
    const float before = ring->getRotation();
    advance(0.1f);
    // A second turn running on top of the first would give about 24 degrees here instead of 12.
    // The angle is read after the restart, so the result does not depend on where the ring
    // started.
    EXPECT_NEAR(withinDash(ring->getRotation() - before), 12, 1.01);
}

// Compares pointers and not just contents: a button that rebuilt equal parts for an unchanged
// state would look the same and still fail. onUpdateType must act only when the state really
// changes.
TEST_F(LevelButtonNodeTest, TheSameStateLeavesEveryPartInPlace)
{
    LevelButtonNode* button = addButton(LevelButtonNode::kCleared, 8);
    engine::Sprite* icon = button->getIconNode();
    engine::Label* label = button->getLevelLabel();
    button->onUpdateType(LevelButtonNode::kCleared);
    EXPECT_EQ(button->getIconNode(), icon);
    EXPECT_EQ(button->getLevelLabel(), label);
    EXPECT_EQ(button->getChildrenCount(), 4);

    // A fresh button already has state 2, so state 2 gives it nothing.
    LevelButtonNode* fresh = addButton(LevelButtonNode::kNone, 9);
    EXPECT_EQ(fresh->getIconNode(), nullptr);
    EXPECT_EQ(fresh->getAnimNode(), nullptr);
    EXPECT_EQ(fresh->getLevelLabel(), nullptr);
    EXPECT_EQ(fresh->getChildrenCount(), 2);
    EXPECT_EQ(fresh->getNodeColor(), engine::Color3B::white()); // only a change of state colours the tiles
}

TEST_F(LevelButtonNodeTest, ANewStateReplacesTheOldPartsAndRecolours)
{
    LevelButtonNode* button = addButton(LevelButtonNode::kCurrent, 12);
    button->onUpdateType(LevelButtonNode::kLocked);
    // The ring belongs to the current state alone and has to go with it. If it stayed, the count
    // below would be 5 instead of 4.
    EXPECT_EQ(button->getAnimNode(), nullptr);
    ASSERT_NE(button->getLevelLabel(), nullptr);
    EXPECT_EQ(button->getLevelLabel()->getTextColor(), kDarkText);
    ASSERT_NE(button->getIconNode(), nullptr);
    EXPECT_EQ(button->getIconNode()->getSpriteFrame(), frame("icon_locked.png"));
    EXPECT_EQ(button->getChildrenCount(), 4);
    EXPECT_EQ(button->getNodeColor(), kPink);

    button->onUpdateType(LevelButtonNode::kCleared);
    ASSERT_NE(button->getLevelLabel(), nullptr);
    // The level was given once, before both changes of state. The button keeps it and writes it
    // into whatever label the new state shows.
    EXPECT_EQ(button->getLevelLabel()->getString(), "12");
    EXPECT_EQ(button->getIconNode()->getSpriteFrame(), frame("icon_cleared.png"));
    EXPECT_EQ(button->getChildrenCount(), 4);
    EXPECT_EQ(button->getNodeColor(), kBlue);
}

TEST_F(LevelButtonNodeTest, ALevelSetBeforeTheLabelShowsInTheNextLabel)
{
    // The level arrives while there is no label, so it can only be stored. The change to kCurrent
    // must then start its label from the stored 30 and not from 0.
    LevelButtonNode* button = addButton(LevelButtonNode::kNone, 30);
    EXPECT_EQ(button->getLevel(), 30);
    EXPECT_EQ(button->getLevelLabel(), nullptr);
    button->onUpdateType(LevelButtonNode::kCurrent);
    ASSERT_NE(button->getLevelLabel(), nullptr);
    EXPECT_EQ(button->getLevelLabel()->getString(), "30");
    // Once a label exists, a new level shows at once, without a change of state.
    button->onUpdateLevel(31);
    EXPECT_EQ(button->getLevelLabel()->getString(), "31");
}

TEST_F(LevelButtonNodeTest, AButtonNeverBuiltIsWhiteAndTakesStatesWithoutTiles)
{
    auto button = LevelButtonNode::create();
    EXPECT_EQ(button->getState(), LevelButtonNode::kNone);
    EXPECT_EQ(button->getLevel(), 0);
    EXPECT_EQ(button->getNodeColor(), engine::Color3B::white());
    // The size is given by hand, since addButton is not used here and the cleared icon is fitted
    // to the button's size.
    button->setContentSize({kSide, kSide});
    button->onUpdateType(LevelButtonNode::kCleared);
    EXPECT_EQ(button->getBaseNode(), nullptr);
    // The state is now cleared, yet the colour stays white instead of blue because there is no
    // tile to carry it. The icon does not depend on the tiles and still appears.
    EXPECT_EQ(button->getNodeColor(), engine::Color3B::white());
    EXPECT_NE(button->getIconNode(), nullptr);
}

} // namespace
