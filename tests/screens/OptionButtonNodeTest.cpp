// The wide option button: colour, check box and caption of every type, the switch flipping
// between its two types, and the tint of a press and release.
#include "screens/OptionButtonNode.h"

#include "app/StringManager.h"
#include "engine/scene/SpriteFrameCache.h"

#include "app/DisplayConfig.h"

#include "ScreenStage.h"

#include <algorithm>

using screens_test::kClick;

namespace {

// Shared default size, kept low on purpose. The layout checks below are fractions of it: 0.35 of
// the height is 8.96, 0.55 of it is 14.08, and 0.1 of the width is 16.3.
constexpr engine::Size kRow{163, 25.6f};

// Captions come from StringManager and images from the sprite frame cache, so both must be ready
// before a button gets its type. The base SetUp starts the stage with its art and settings, and
// the strings are loaded after it.
class OptionButtonNodeTest : public screens_test::ScreenStage {
  protected:
    void SetUp() override
    {
        ScreenStage::SetUp();
        StringManager::getInstance()->onInitialize();
    }
    // Sets the size before the type, because the check box and caption that onUpdateButton makes
    // are expected at fractions of that size. The scene keeps the button alive once the local
    // reference is gone, so the returned pointer is good for the rest of the test.
    OptionButtonNode* addButton(int type, engine::Size size = kRow)
    {
        auto button = OptionButtonNode::createButton();
        button->setAnchorPoint({0.5f, 0.5f});
        button->setContentSize(size);
        button->setPosition(160, 240);
        button->onUpdateButton(type);
        scene->addChild(button);
        return button;
    }
};

// Sprites are compared with this result by pointer, so a match means the sprite uses the very
// frame held in the cache.
engine::SpriteFrame* frame(const char* name)
{
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}
// Looking the caption up by key keeps the expectations independent of the language that is loaded.
std::string text(const char* key)
{
    return StringManager::getInstance()->getString(key);
}

TEST_F(OptionButtonNodeTest, EveryTypeHasItsColourCaptionAndCheckBox)
{
    struct Case {
        int type;
        const char* key;
        const char* box; // nullptr: none
        engine::Color3B colour;
    };
    const engine::Color3B blue{25, 119, 163}, teal{32, 122, 104}, crimson{184, 33, 49};
    // The types are written as plain numbers, so renumbering the constants in OptionButtonNode
    // makes this table fail. In 1 to 4 an odd type is a switch that is on, and the even one after
    // it is the same switch off.
    const Case cases[] = {
        {1, "button_music", "checkbox_marked.png", blue},
        {2, "button_music", "checkbox_base.png", blue},
        {3, "button_sound", "checkbox_marked.png", blue},
        {4, "button_sound", "checkbox_base.png", blue},
        {5, "button_leaderboard", nullptr, teal},
        {6, "button_share", nullptr, teal},
        {7, "button_rate", nullptr, teal},
        {8, "button_exit", nullptr, crimson},
        {9, "button_start", nullptr, crimson},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        OptionButtonNode* button = addButton(c.type);
        EXPECT_EQ(button->getType(), c.type);
        EXPECT_EQ(button->getColor(), c.colour);
        // The static lookup must agree with the colour of a live button.
        EXPECT_EQ(OptionButtonNode::getTypeColor(c.type), c.colour);
        EXPECT_EQ(button->getSpriteFrame(), frame("button_messagebox.png"));
        // An ASSERT here ends the whole test, leaving later types unchecked, because the next
        // lines go through the pointer.
        ASSERT_NE(button->getCaption(), nullptr);
        // Without this check, an empty text on both sides would satisfy the comparison that
        // follows.
        EXPECT_FALSE(button->getCaption()->getString().empty());
        EXPECT_EQ(button->getCaption()->getString(), text(c.key));
        if (c.box) {
            ASSERT_NE(button->getCheckBox(), nullptr);
            EXPECT_EQ(button->getCheckBox()->getSpriteFrame(), frame(c.box));
        } else {
            EXPECT_EQ(button->getCheckBox(), nullptr);
        }
    }
}

TEST_F(OptionButtonNodeTest, CheckBoxStandsATenthInAndItsCaptionFollowsIt)
{
    OptionButtonNode* button = addButton(OptionButtonNode::kMusicOn);
    engine::Sprite* box = button->getCheckBox();
    ASSERT_NE(box, nullptr);
    // The bounding box takes the sprite's scale into account, so these checks measure the size as
    // drawn and not the size of the image.
    const engine::Rect boxRect = box->getBoundingBox();
    EXPECT_NEAR(boxRect.size.height, 0.35f * kRow.height, 1e-3);
    EXPECT_NEAR(boxRect.getMinX(), 0.1f * kRow.width, 1e-3);
    EXPECT_NEAR(box->getPositionY(), 0.55f * kRow.height, 1e-3);

    engine::Label* caption = button->getCaption();
    EXPECT_EQ(caption->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(caption->getHorizontalAlignment(), engine::TextHAlignment::Left);
    // 1.25 box widths from the box's left edge leaves a gap of a quarter of its width between box
    // and text.
    EXPECT_NEAR(caption->getPositionX(), boxRect.getMinX() + 1.25f * boxRect.size.width, 1e-3);
    EXPECT_NEAR(caption->getPositionY(), 0.55f * kRow.height, 1e-3);
    // 0.35 of the height, but never below the smallest legible text (this row is a small one).
    EXPECT_NEAR(caption->getFontSize(), std::max(0.35f * kRow.height, kMinimumFontSize), 1e-3);
    // A 48 high row gives 16.8, which shows the font size growing with the row once it is above
    // the minimum.
    EXPECT_NEAR(addButton(OptionButtonNode::kShare, {163, 48})->getCaption()->getFontSize(), 0.35f * 48,
                1e-3);
    // The label is as wide as the whole row although it starts to the right of the box, so only
    // its left alignment keeps the text next to the box.
    EXPECT_EQ(caption->getDimensions(), kRow);

    OptionButtonNode* plain = addButton(OptionButtonNode::kShare);
    EXPECT_EQ(plain->getCaption()->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(plain->getCaption()->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_NEAR(plain->getCaption()->getPositionX(), 0.5f * kRow.width, 1e-3);
    EXPECT_EQ(plain->getCaption()->getVerticalAlignment(), engine::TextVAlignment::Center);
}

TEST_F(OptionButtonNodeTest, FlippingASwitchChangesOnlyItsCheckBox)
{
    OptionButtonNode* button = addButton(OptionButtonNode::kSoundOn);
    engine::Label* caption = button->getCaption();
    const engine::Vec2 captionAt = caption->getPosition();
    // The count would reveal a second box or caption left behind by an update, which the getters
    // alone would not show.
    const int children = button->getChildrenCount();

    button->onUpdateButton(OptionButtonNode::kSoundOff);
    EXPECT_EQ(button->getType(), OptionButtonNode::kSoundOff);
    EXPECT_EQ(button->getCheckBox()->getSpriteFrame(), frame("checkbox_base.png"));
    // Same pointer: the label is reused across the flip, not made again with equal text.
    EXPECT_EQ(button->getCaption(), caption);
    EXPECT_EQ(caption->getPosition(), captionAt);
    EXPECT_EQ(button->getChildrenCount(), children);

    button->onUpdateButton(OptionButtonNode::kSoundOn);
    EXPECT_EQ(button->getCheckBox()->getSpriteFrame(), frame("checkbox_marked.png"));
    EXPECT_EQ(button->getChildrenCount(), children);

    // Music and sound captions are made once: a sound button turned into a music one keeps
    // "Sound", and never carries two boxes.
    button->onUpdateButton(OptionButtonNode::kMusicOn);
    EXPECT_EQ(button->getCaption()->getString(), text("button_sound"));
    EXPECT_EQ(button->getChildrenCount(), children);
    button->onUpdateButton(OptionButtonNode::kLeaderboard);
    EXPECT_EQ(button->getCheckBox(), nullptr);
    // Turning a switch into a plain button removes exactly one child, the check box.
    EXPECT_EQ(button->getChildrenCount(), children - 1);
    EXPECT_EQ(button->getColor(), engine::Color3B(32, 122, 104));
}

TEST_F(OptionButtonNodeTest, PressDarkensByThirtyAndClicksReleaseRestores)
{
    OptionButtonNode* button = addButton(OptionButtonNode::kExit);
    button->select();
    EXPECT_EQ(count(kClick), 1);
    // The tint is gradual: after 0.1 s the colour is neither the base nor the final one, and by
    // 0.2 s it has arrived. Each channel ends 30 lower: 184, 33, 49 becomes 154, 3, 19.
    advance(0.1f);
    EXPECT_NE(button->getColor(), engine::Color3B(184, 33, 49));
    EXPECT_NE(button->getColor(), engine::Color3B(154, 3, 19));
    advance(0.1f);
    EXPECT_EQ(button->getColor(), engine::Color3B(154, 3, 19));

    button->unselect();
    advance(0.2f);
    EXPECT_EQ(button->getColor(), engine::Color3B(184, 33, 49));
    EXPECT_EQ(count(kClick), 1); // releasing is silent

    // A quick tap: the release takes over from the press half-way and still ends on the colour.
    button->select();
    // At this point the colour is only part of the way down, so a release that simply added 30 to
    // each channel would end brighter than the base colour.
    advance(0.05f);
    button->unselect();
    advance(0.3f);
    EXPECT_EQ(button->getColor(), engine::Color3B(184, 33, 49));
}

TEST_F(OptionButtonNodeTest, TheSameTypeAgainChangesNothing)
{
    OptionButtonNode* button = addButton(OptionButtonNode::kMusicOff);
    engine::Sprite* box = button->getCheckBox();
    button->onUpdateButton(OptionButtonNode::kMusicOff);
    // The same sprite must survive, so repeating a type does not rebuild the box.
    EXPECT_EQ(button->getCheckBox(), box);

    // Until onUpdateButton is called a button has type 0, which is none of the nine types above,
    // and no children. Callers must expect null from both getters in that state.
    auto blank = OptionButtonNode::createButton();
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->getType(), 0);
    EXPECT_EQ(blank->getCaption(), nullptr);
    EXPECT_EQ(blank->getCheckBox(), nullptr);
    EXPECT_EQ(blank->getChildrenCount(), 0);
}

} // namespace
