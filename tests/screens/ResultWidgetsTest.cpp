// The result screen's buttons and badge, built from the SD atlas on a running scene.
#include "screens/ResultButtonNode.h"
#include "screens/ResultScoreNode.h"

#include "app/DisplayConfig.h"

#include "ScreenStage.h"

using screens_test::kClick;

namespace {

constexpr engine::Color3B kDark{17, 18, 23};
constexpr engine::Color3B kRed{255, 110, 125};

class ResultWidgetsTest : public screens_test::ScreenStage {
  protected:
    // The widget is placed and sized before the caller runs onInitialize, and the tests expect the
    // parts to follow this side length. The local reference ends with the call, so the returned
    // raw pointer relies on the scene holding the node.
    template <class T> T* addNode(engine::RefPtr<T> node, float side)
    {
        node->setAnchorPoint({0.5f, 0.5f});
        node->setContentSize({side, side});
        node->setPosition(160, 184);
        scene->addChild(node);
        return node.get();
    }
};

TEST_F(ResultWidgetsTest, ButtonStacksBaseInnerAndTheIconOfItsKind)
{
    struct Case {
        int kind;
        const char* icon;
    };
    // Kinds 0 and 4 sit just outside the valid 1 to 3 and must still give a base and an inner,
    // only without an icon.
    const Case cases[] = {{1, "icon_result_retry.png"},
                          {2, "icon_result_next.png"},
                          {3, "icon_result_exit.png"},
                          {0, nullptr},
                          {4, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ResultButtonNode* button = addNode(ResultButtonNode::create(), 56);
        button->onInitialize(c.kind);
        ASSERT_NE(button->getBase(), nullptr);
        ASSERT_NE(button->getInner(), nullptr);
        EXPECT_EQ(button->getBase()->getColor(), kDark);
        EXPECT_EQ(button->getInner()->getColor(), engine::Color3B::white());
        for (engine::Node* sprite : {static_cast<engine::Node*>(button->getBase()),
                                     static_cast<engine::Node*>(button->getInner())}) {
            // The box is in the button's own space, so a side of 56 puts the centre at 28 wherever
            // the button stands in the scene.
            engine::Rect box = sprite->getBoundingBox();
            EXPECT_NEAR(box.size.width, 56, 1e-3);
            EXPECT_NEAR(box.getMidX(), 28, 1e-3);
            EXPECT_NEAR(box.getMidY(), 28, 1e-3);
        }
        if (!c.icon) {
            EXPECT_EQ(button->getIcon(), nullptr);
            EXPECT_EQ(button->getChildrenCount(), 2);
            continue;
        }
        // Asserted rather than expected, because the next line reads child 2.
        ASSERT_EQ(button->getChildrenCount(), 3);
        EXPECT_EQ(button->getChildren().at(2), button->getIcon());
        // Compares frame pointers, so the icon must use the very frame held in the cache the stage
        // filled from the atlas.
        EXPECT_EQ(button->getIcon()->getSpriteFrame(),
                  engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.icon));
    }
}

TEST_F(ResultWidgetsTest, SelectOnlyClicksAndUnselectDoesNothing)
{
    ResultButtonNode* button = addNode(ResultButtonNode::create(), 56);
    button->onInitialize(2);
    button->select();
    // 0.3 s is 18 frames, which gives a delayed sound or tint time to show itself.
    advance(0.3f);
    EXPECT_EQ(count(kClick), 1);
    EXPECT_EQ(button->getBase()->getColor(), kDark);
    button->unselect();
    advance(0.3f);
    // The trace is not cleared in between, so a total still at 1 means unselect added no click.
    EXPECT_EQ(count(kClick), 1);
    EXPECT_EQ(button->getBase()->getColor(), kDark);
}

TEST_F(ResultWidgetsTest, BadgeShowsTheLevelNumberLargeAndCentred)
{
    ResultScoreNode* badge = addNode(ResultScoreNode::create(), 112);
    badge->onInitialize(17);
    ASSERT_EQ(badge->getChildrenCount(), 3);
    EXPECT_EQ(badge->getChildren().at(2), badge->getNumber());
    EXPECT_EQ(badge->getBase()->getColor(), kDark);
    engine::Label* number = badge->getNumber();
    EXPECT_EQ(number->getString(), "17");
    EXPECT_EQ(number->getFontSize(), 32);
    EXPECT_EQ(number->getFontFile(), kDigitFont) << "the board's own bold digits";
    EXPECT_GT(number->getEmbolden(), 0);
    // The label box fills the whole badge and is positioned at its half, 112 / 2 = 56, so the two
    // centre alignments put the digits in the middle.
    EXPECT_EQ(number->getDimensions(), engine::Size(112, 112));
    EXPECT_EQ(number->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_EQ(number->getVerticalAlignment(), engine::TextVAlignment::Center);
    // The text colour is checked, not the node's tint, and it carries its own alpha of 255.
    EXPECT_EQ(number->getTextColor(), engine::Color4B(kRed, 255));
    EXPECT_EQ(number->getPosition(), engine::Vec2(56, 56));
}

} // namespace
