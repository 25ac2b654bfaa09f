// The HUD's round buttons and its level badge, built from the SD atlas on a running scene.
#include "screens/HudButtonNode.h"
#include "screens/HudScoreNode.h"

#include "ScreenStage.h"

using screens_test::kClick;

namespace {

// Builds the HUD's round button and its level badge on the test scene and reads their parts back:
// drawing order, fit, colours, progress ring and number. The helpers addButton and addBadge size a
// widget, initialise it and hand it to the scene; the tests then call it directly and run the
// clock with advance where a tint needs time. Clicks are counted with count(kClick), so sound and
// colour are checked on the same button. Two tests skip onInitialize and expect a widget without
// parts to take the same calls.
constexpr engine::Color3B kDark{17, 18, 23};
constexpr engine::Color3B kOrange{238, 164, 18};
constexpr engine::Color3B kRed{184, 33, 49};
// The number in a lighter crimson than the ring, readable on the dark badge.
constexpr engine::Color3B kNumberRed{224, 84, 99};

class HudWidgetsTest : public screens_test::ScreenStage {
  protected:
    // The type is a plain int, so that a test can also pass values that have no icon, such as 0, 7
    // or -1. The size is set before onInitialize, because the parts are expected to come out as
    // wide as the button.
    HudButtonNode* addButton(int type, float side = 40)
    {
        auto button = HudButtonNode::create();
        button->setAnchorPoint({0.5f, 0.5f});
        button->setContentSize({side, side});
        button->setPosition(100, 100);
        button->onInitialize(static_cast<HudButtonType>(type));
        scene->addChild(button);
        return button;
    }
    HudScoreNode* addBadge(float side = 80)
    {
        auto badge = HudScoreNode::create();
        badge->setAnchorPoint({0.5f, 0.5f});
        badge->setContentSize({side, side});
        badge->setPosition(48, 432);
        // The 7 is deliberately not zero: the number test expects "0" afterwards, so a badge that
        // displayed this argument would fail there.
        badge->onInitialize(7);
        scene->addChild(badge);
        return badge;
    }
};

// The box is in the parent's space, so a part that fills a 40-wide button is 40 wide with its
// middle at (20, 20). Only the width is compared, not the height. A failed ASSERT leaves this
// helper alone; the calling test carries on.
void expectFitted(engine::Node* sprite, float side)
{
    ASSERT_NE(sprite, nullptr);
    engine::Rect box = sprite->getBoundingBox();
    EXPECT_NEAR(box.size.width, side, 1e-3);
    EXPECT_NEAR(box.getMidX(), side / 2, 1e-3);
    EXPECT_NEAR(box.getMidY(), side / 2, 1e-3);
}

TEST_F(HudWidgetsTest, ButtonStacksFrameInnerAndIconEachAsWideAsTheButton)
{
    HudButtonNode* button = addButton(2, 40);
    // Has to stop the test on failure, since the lines below index children 0 to 2.
    ASSERT_EQ(button->getChildrenCount(), 3);
    const auto& children = button->getChildren();
    EXPECT_EQ(children.at(0), button->getFrame());
    EXPECT_EQ(children.at(1), button->getInner());
    EXPECT_EQ(children.at(2), button->getIcon());
    expectFitted(button->getFrame(), 40);
    expectFitted(button->getInner(), 40);
    expectFitted(button->getIcon(), 40);
    EXPECT_EQ(button->getFrame()->getColor(), kDark);
    EXPECT_EQ(button->getInner()->getColor(), kDark);
    EXPECT_EQ(button->getIcon()->getColor(), engine::Color3B::white());
    EXPECT_EQ(button->getIcon()->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("icon_hud_hint.png"));
}

TEST_F(HudWidgetsTest, IconFollowsTheButtonType)
{
    struct Case {
        int type;
        const char* icon; // nullptr: no icon at all
    };
    // Types 4 and 5 share the menu icon. The values on either side of 1 to 6 must give a button
    // without an icon, not some default picture.
    const Case cases[] = {{1, "icon_hud_retry.png"},
                          {2, "icon_hud_hint.png"},
                          {3, "icon_hud_help.png"},
                          {4, "icon_hud_menu.png"},
                          {5, "icon_hud_menu.png"},
                          {6, "icon_hud_close.png"},
                          {0, nullptr},
                          {7, nullptr},
                          {-1, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Buttons of earlier rows stay in the scene at the same place; each row reads only the one
        // it has just made.
        HudButtonNode* button = addButton(c.type);
        if (!c.icon) {
            EXPECT_EQ(button->getIcon(), nullptr);
            // Frame and inner disc only, so a missing icon leaves no empty child behind.
            EXPECT_EQ(button->getChildrenCount(), 2);
            continue;
        }
        ASSERT_NE(button->getIcon(), nullptr);
        EXPECT_EQ(button->getIcon()->getSpriteFrame(),
                  engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.icon));
    }
}

TEST_F(HudWidgetsTest, SelectTurnsTheFrameOrangeAndClicksUnselectTurnsItBackSilently)
{
    HudButtonNode* button = addButton(1);
    button->select();
    EXPECT_EQ(count(kClick), 1);
    advance(0.1f);
    // Half of the 0.2 s tint has run. A colour equal to neither end shows that the change is
    // gradual and not a jump.
    engine::Color3B halfway = button->getFrame()->getColor();
    EXPECT_NE(halfway, kDark);
    EXPECT_NE(halfway, kOrange);
    advance(0.1f);
    EXPECT_EQ(button->getFrame()->getColor(), kOrange);
    EXPECT_EQ(button->getInner()->getColor(), kDark); // only the frame lights up

    button->unselect();
    advance(0.2f);
    EXPECT_EQ(button->getFrame()->getColor(), kDark);
    // Still the one click from select; unselect must not add another.
    EXPECT_EQ(count(kClick), 1);
}

TEST_F(HudWidgetsTest, AQuickTapEndsDark)
{
    HudButtonNode* button = addButton(1);
    button->select();
    // Only a quarter of the 0.2 s tint has run when the button is released. If the tint to orange
    // outlived the one back to dark, the frame could end orange; the 0.5 s wait below is longer
    // than both together.
    advance(0.05f);
    button->unselect();
    advance(0.5f);
    EXPECT_EQ(button->getFrame()->getColor(), kDark);
}

TEST_F(HudWidgetsTest, AButtonNeverBuiltStillClicks)
{
    auto button = HudButtonNode::create();
    scene->addChild(button);
    button->select();
    button->unselect();
    // Twenty frames are a third of a second at 60 a second, longer than the tint, so anything
    // select or unselect had started would have run by then.
    frames(20);
    EXPECT_EQ(button->getFrame(), nullptr);
    EXPECT_EQ(count(kClick), 1);
}

TEST_F(HudWidgetsTest, BadgeDrawsTheRingBeneathTheBaseAndTheNumberOnTop)
{
    HudScoreNode* badge = addBadge(80);
    ASSERT_EQ(badge->getChildrenCount(), 4);
    const auto& children = badge->getChildren(); // in drawing order
    EXPECT_EQ(children.at(0), badge->getRing());
    EXPECT_EQ(children.at(1), badge->getBase());
    EXPECT_EQ(children.at(2), badge->getInner());
    EXPECT_EQ(children.at(3), badge->getNumber());
    expectFitted(badge->getBase(), 80);
    expectFitted(badge->getInner(), 80);
    expectFitted(badge->getRing(), 80);
    EXPECT_EQ(badge->getBase()->getColor(), kDark);
    EXPECT_EQ(badge->getInner()->getColor(), kDark);
    // The colour is read from the sprite inside the timer, not from the timer node.
    EXPECT_EQ(badge->getRing()->getSprite()->getColor(), kRed);
    EXPECT_EQ(badge->getRing()->getType(), engine::ProgressTimer::Type::Radial);
    EXPECT_EQ(badge->getRing()->getPercentage(), 0);
}

TEST_F(HudWidgetsTest, RingFollowsTheProgress)
{
    HudScoreNode* badge = addBadge();
    badge->onUpdateProcess(100);
    EXPECT_EQ(badge->getRing()->getPercentage(), 100);
    // A fraction shows that the percentage is not rounded to a whole number; 37.5 is exact in
    // binary, so plain equality works.
    badge->onUpdateProcess(37.5f);
    EXPECT_EQ(badge->getRing()->getPercentage(), 37.5f);
    badge->onUpdateProcess(0);
    EXPECT_EQ(badge->getRing()->getPercentage(), 0);
}

TEST_F(HudWidgetsTest, NumberStartsAtZeroAndShowsTheScoreCentredInTheBadge)
{
    HudScoreNode* badge = addBadge(80);
    engine::Label* number = badge->getNumber();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "0"); // the value given to onInitialize is not shown
    badge->onUpdateScore(250);
    EXPECT_EQ(number->getString(), "250");
    EXPECT_EQ(number->getFontSize(), 24);
    // The text box covers the whole badge and sits on its centre (40, 40), so with both alignments
    // centred a number of any length stays in the middle.
    EXPECT_EQ(number->getDimensions(), engine::Size(80, 80));
    EXPECT_EQ(number->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_EQ(number->getVerticalAlignment(), engine::TextVAlignment::Center);
    EXPECT_EQ(number->getTextColor(), engine::Color4B(kNumberRed, 255));
    EXPECT_EQ(number->getPosition(), engine::Vec2(40, 40));
    EXPECT_EQ(number->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
}

// Neither update may create the missing parts or rely on them: without onInitialize there is no
// label and no ring to write to.
TEST_F(HudWidgetsTest, BadgeNeverBuiltIgnoresUpdates)
{
    auto badge = HudScoreNode::create();
    badge->onUpdateScore(3);
    badge->onUpdateProcess(50);
    EXPECT_EQ(badge->getChildrenCount(), 0);
}

} // namespace
