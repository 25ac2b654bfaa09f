// The options panel in a running scene: its rows from the map and over a level, the buttons'
// pop-in and shrink, presses released inside and outside, and what each button does to the
// switches, the music, the shared text and the events it posts.
#include "screens/OptionLayer.h"

#include "app/AudioManager.h"
#include "app/StringManager.h"
#include "engine/io/UserDefault.h"
#include "engine/render/GLView.h"
#include "levels/PatternManager.h"
#include "platform/PlatformConfig.h"

#include "ScreenStage.h"

using screens_test::kClick;

namespace {

class OptionLayerTest : public screens_test::ScreenStage {
  protected:
    void SetUp() override
    {
        ScreenStage::SetUp();
        StringManager::getInstance()->onInitialize();
        GameManager::getInstance()->setGameMode(1);
        // The player's pause outlives a test in the audio singleton: start each one unpaused.
        if (AudioManager::getInstance()->isPausedMusic()) AudioManager::getInstance()->resumeMusic();
    }

    // The panel as the main scene makes it, slid in from the top and with its buttons shown.
    OptionLayer* openOptions(bool inGame, bool settle = true)
    {
        auto* layer = placeScreen<OptionLayer>(30, LayerType::Option, inGame);
        layer->showLayerFromUp(0.3f);
        if (settle) advance(1.0f);
        clearTrace();
        return layer;
    }
    // A press and release on a node of the panel, at its centre unless told otherwise.
    void tap(OptionLayer* layer, engine::Node* node, engine::Vec2 releaseOffset = {0, 0})
    {
        const engine::Rect box = node->getBoundingBox();
        const engine::Vec2 at = layer->getPosition() + engine::Vec2(box.getMidX(), box.getMidY());
        auto touch = touchAt(at.x, at.y);
        EXPECT_TRUE(layer->onTouchBegin(touch));
        moveTouch(touch, at.x + releaseOffset.x, at.y + releaseOffset.y);
        layer->onTouchEnd(touch);
    }
    static std::vector<OptionButtonNode*> wideButtons(const OptionLayer* layer)
    {
        std::vector<OptionButtonNode*> out;
        for (OptionButtonNode* b : {layer->getMusicButton(), layer->getSoundButton(),
                                    layer->getLanguageButton(), layer->getLeaderboardButton(),
                                    layer->getShareButton(), layer->getRateButton(), layer->getExitButton()})
            if (b) out.push_back(b);
        return out;
    }
};

TEST_F(OptionLayerTest, FromTheMapSixRowsOverALevelSevenEndingOnTheAreasEdge)
{
    struct Case {
        bool inGame;
        int rows;
        float gapBelow; // between the last row and the area's bottom, in rows
    };
    for (const Case& c : {Case{false, 6, 0.25f}, Case{true, 7, 0.0f}}) {
        SCOPED_TRACE(c.rows);
        OptionLayer* layer = openOptions(c.inGame, false);
        EXPECT_EQ(layer->isInGame(), c.inGame);
        EXPECT_EQ(layer->getLayerType(), LayerType::Option);

        engine::Scale9Sprite* panel = layer->getPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getContentSize(), engine::Size(192, 336)); // 0.6 W by 1.75 times that
        EXPECT_EQ(panel->getPosition(), engine::Vec2(160, 240));
        EXPECT_EQ(panel->getColor(), engine::Color3B(45, 65, 95));
        const engine::Rect area = layer->getButtonArea()->getBoundingBox();
        EXPECT_NEAR(area.size.width, 0.85f * 192, 1e-3);
        EXPECT_NEAR(area.size.height, 0.85f * 336, 1e-3);
        EXPECT_NEAR(area.getMidY(), 240, 1e-3);

        const std::vector<OptionButtonNode*> buttons = wideButtons(layer);
        ASSERT_EQ(static_cast<int>(buttons.size()), c.rows);
        const float row = area.size.height / (c.rows + 0.5f);
        // From the top: half a row in, one row, one, a group gap, one, one, a group gap.
        const float steps[] = {0.5f, 1.0f, 1.0f, 1.25f, 1.0f, 1.0f, 1.25f};
        float y = area.getMaxY();
        for (int i = 0; i < c.rows; ++i) {
            y -= steps[i] * row;
            EXPECT_NEAR(buttons[i]->getPositionY(), y, 1e-3) << i;
            EXPECT_NEAR(buttons[i]->getPositionX(), area.getMidX(), 1e-3);
            EXPECT_NEAR(buttons[i]->getContentSize().width, area.size.width, 1e-3);
            // Each button fills 86 % of its row, so neighbouring rows stand apart.
            EXPECT_NEAR(buttons[i]->getContentSize().height, 0.86f * row, 1e-3);
            if (i > 0) {
                EXPECT_GE(buttons[i - 1]->getBoundingBox().getMinY() - buttons[i]->getBoundingBox().getMaxY(),
                          0.13f * row)
                    << i;
            }
            EXPECT_FALSE(buttons[i]->isVisible());
        }
        EXPECT_NEAR(buttons.back()->getBoundingBox().getMinY() - area.getMinY(), (c.gapBelow + 0.07f) * row,
                    1e-3);
        EXPECT_EQ(buttons[0]->getType(), OptionButtonNode::kMusicOn);
        EXPECT_EQ(buttons[1]->getType(), OptionButtonNode::kSoundOn);
        EXPECT_EQ(buttons[2]->getType(), OptionButtonNode::kLanguage);
        EXPECT_EQ(buttons[3]->getType(), OptionButtonNode::kLeaderboard);
        EXPECT_EQ(buttons[4]->getType(), OptionButtonNode::kShare);
        EXPECT_EQ(buttons[5]->getType(), OptionButtonNode::kRate);
        if (c.inGame) {
            EXPECT_EQ(buttons[6]->getType(), OptionButtonNode::kExit);
        }

        HudButtonNode* close = layer->getCloseButton();
        ASSERT_NE(close, nullptr);
        EXPECT_NEAR(close->getContentSize().width, 0.8f * row, 1e-3);
        EXPECT_EQ(close->getPosition(), engine::Vec2(256, 408)); // the panel's top-right corner
        ASSERT_NE(close->getIcon(), nullptr);
        EXPECT_EQ(close->getIcon()->getSpriteFrame(),
                  engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("icon_hud_close.png"));
        EXPECT_FALSE(close->isVisible());
    }
}

// On a wide, low frame the panel would reach from the top edge to the bottom one, its close
// button half off the screen: it keeps its shape and leaves a margin of 6 % of the height above
// and below, and the close button on its corner shows whole.
TEST_F(OptionLayerTest, OnALandscapeFrameThePanelAndItsCloseButtonKeepAMargin)
{
    director()->getOpenGLView()->setWidestVisibleAspect(320.0f / 336.0f);
    useFrame(1920, 1080); // visible 320 x 336
    for (bool inGame : {false, true}) {
        SCOPED_TRACE(inGame);
        OptionLayer* layer = openOptions(inGame);
        const engine::Size size = layer->getContentSize();
        const engine::Rect panel = layer->getPanel()->getBoundingBox();
        EXPECT_NEAR(panel.getMinY(), 0.06f * size.height, 1e-3);
        EXPECT_NEAR(panel.getMaxY(), 0.94f * size.height, 1e-3);
        EXPECT_NEAR(panel.size.height / panel.size.width, 1.75f, 1e-3);
        const engine::Rect close = layer->getCloseButton()->getBoundingBox();
        EXPECT_TRUE(close.getMaxY() < size.height && close.getMaxX() < size.width);
        for (const OptionButtonNode* button : wideButtons(layer)) {
            const engine::Rect box = button->getBoundingBox();
            EXPECT_TRUE(box.getMinY() > panel.getMinY() && box.getMaxY() < panel.getMaxY());
        }
        layer->removeFromParent();
    }
}

TEST_F(OptionLayerTest, TheSwitchesShowTheStoredSettings)
{
    AudioManager::getInstance()->setEnableMusic(false);
    AudioManager::getInstance()->setEnableSound(false);
    OptionLayer* layer = openOptions(false, false);
    EXPECT_EQ(layer->getMusicButton()->getType(), OptionButtonNode::kMusicOff);
    EXPECT_EQ(layer->getSoundButton()->getType(), OptionButtonNode::kSoundOff);
}

TEST_F(OptionLayerTest, ButtonsPopInOneAfterAnotherOnceThePanelHasArrived)
{
    OptionLayer* layer = openOptions(true, false);
    advance(0.25f); // still sliding in
    for (OptionButtonNode* b : wideButtons(layer))
        EXPECT_FALSE(b->isVisible());
    advance(0.05f); // arrived: all shown at scale 0
    const std::vector<OptionButtonNode*> wide = wideButtons(layer);
    std::vector<engine::Node*> order(wide.begin(), wide.end());
    order.push_back(layer->getCloseButton());
    for (engine::Node* b : order) {
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(b->getScale(), 0);
    }
    // The n-th button waits 0.05 s longer than the one before it.
    advance(0.1f);
    EXPECT_GT(order[0]->getScale(), 0);
    EXPECT_GT(order[1]->getScale(), 0);
    EXPECT_EQ(order[3]->getScale(), 0);
    EXPECT_EQ(order[7]->getScale(), 0); // the close button comes last, at 0.35 s
    advance(0.6f);
    for (engine::Node* b : order)
        EXPECT_NEAR(b->getScale(), 1, 1e-4);
}

TEST_F(OptionLayerTest, APressReleasedOutsideOnlyRestoresTheTints)
{
    OptionLayer* layer = openOptions(true);
    OptionButtonNode* share = layer->getShareButton();
    const engine::Rect box = share->getBoundingBox();
    auto touch = touchAt(box.getMidX(), box.getMidY());
    ASSERT_TRUE(layer->onTouchBegin(touch));
    EXPECT_EQ(layer->getTouchedButton(), OptionLayer::kShareCode);
    EXPECT_EQ(count(kClick), 1);
    advance(0.2f);
    EXPECT_EQ(share->getColor(), engine::Color3B(2, 92, 74)); // 30 darker on each channel
    moveTouch(touch, box.getMidX(), box.getMaxY() + 20);
    layer->onTouchEnd(touch);
    EXPECT_EQ(layer->getTouchedButton(), OptionLayer::kNoButton);
    advance(0.2f);
    EXPECT_EQ(share->getColor(), engine::Color3B(32, 122, 104));
    EXPECT_EQ(traced(), (std::vector<std::string>{kClick})) << "nothing shared, nothing posted";

    // A touch on the panel between the buttons claims nothing and does nothing.
    auto miss = touchAt(160, layer->getLeaderboardButton()->getBoundingBox().getMaxY() + 2);
    EXPECT_FALSE(layer->onTouchBegin(miss));
    layer->onTouchEnd(miss);
    advance(0.3f);
    EXPECT_EQ(traced(), (std::vector<std::string>{kClick}));
}

TEST_F(OptionLayerTest, MusicOffThenOnResumesAndStartsOnlyWhatWasNeverPaused)
{
    AudioManager::getInstance()->playMusic(0);
    OptionLayer* layer = openOptions(false);
    OptionButtonNode* music = layer->getMusicButton();
    engine::Label* caption = music->getCaption();

    tap(layer, music);
    EXPECT_FALSE(AudioManager::getInstance()->isEnableMusic());
    EXPECT_EQ(music->getType(), OptionButtonNode::kMusicOff);
    EXPECT_EQ(music->getCheckBox()->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("checkbox_base.png"));
    EXPECT_EQ(count("music pause"), 1);
    EXPECT_EQ(count("setting OPTION_MUSIC false") + count("setting OPTION_MUSIC 0"), 1);

    clearTrace();
    tap(layer, music);
    EXPECT_TRUE(AudioManager::getInstance()->isEnableMusic());
    EXPECT_EQ(music->getType(), OptionButtonNode::kMusicOn);
    EXPECT_EQ(count("music resume"), 1);
    EXPECT_EQ(count("music play res/sounds/bgm.mp3"), 0) << "resumed, not restarted";
    EXPECT_EQ(music->getCaption(), caption);

    // Music switched off at start-up never played: switching it on starts it.
    AudioManager::getInstance()->setEnableMusic(false);
    OptionLayer* fresh = openOptions(false);
    tap(fresh, fresh->getMusicButton());
    EXPECT_EQ(count("music play res/sounds/bgm.mp3"), 1);
    EXPECT_EQ(count("music resume"), 0);
}

TEST_F(OptionLayerTest, SoundSwitchFlipsTheStoreAndTheCheckBox)
{
    OptionLayer* layer = openOptions(false);
    OptionButtonNode* sound = layer->getSoundButton();
    tap(layer, sound);
    EXPECT_FALSE(AudioManager::getInstance()->isEnableSound());
    EXPECT_EQ(sound->getType(), OptionButtonNode::kSoundOff);
    clearTrace();
    tap(layer, sound); // pressed while off: no click
    EXPECT_EQ(count(kClick), 0);
    EXPECT_TRUE(AudioManager::getInstance()->isEnableSound());
    EXPECT_EQ(sound->getType(), OptionButtonNode::kSoundOn);
    EXPECT_EQ(engine::UserDefault::getInstance()->getBoolForKey("OPTION_SOUND", false), true);
}

TEST_F(OptionLayerTest, ShareSendsAnInvitationThenTheNumberOfClearedLevelsWithTheLink)
{
    const std::string first = StringManager::getInstance()->getString("share_message_first");
    const std::string message = StringManager::getInstance()->getString("share_message");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(message.empty());
    const std::string link = std::string(" ") + platform::kPageAddress;
    OptionLayer* layer = openOptions(false);
    tap(layer, layer->getShareButton());
    EXPECT_EQ(count("platform shareText " + first + link), 1) << "no boast of 0 levels";

    GameManager::getInstance()->setSavedLevel(1, 8);
    clearTrace();
    tap(layer, layer->getShareButton());
    EXPECT_EQ(count("platform shareText 7 " + message + link), 1);
    EXPECT_TRUE(events().empty()) << "the panel stays open";
}

TEST_F(OptionLayerTest, LeaderboardWithoutAGameServicesClientOpensTheRecords)
{
    OptionLayer* layer = openOptions(false);
    tap(layer, layer->getLeaderboardButton());
    EXPECT_EQ(count("platform showLeaderboard mirrowend.levels_cleared"), 0) << "nothing would show";
    EXPECT_EQ(events(), std::vector<std::string>{"event SHOW_RECORDS"});
}

TEST_F(OptionLayerTest, CloseShrinksTheButtonsAndPostsHideOption)
{
    OptionLayer* layer = openOptions(false);
    tap(layer, layer->getCloseButton());
    EXPECT_EQ(events(), (std::vector<std::string>{"event HIDE_OPTION"}));
    advance(0.1f);
    for (OptionButtonNode* b : wideButtons(layer))
        EXPECT_EQ(b->getScale(), 0);
    EXPECT_EQ(layer->getCloseButton()->getScale(), 0);

    // Closing while the buttons are still popping in leaves none of them to pop up later.
    OptionLayer* early = openOptions(true, false);
    advance(0.35f);
    early->onClose();
    advance(1.0f);
    for (OptionButtonNode* b : wideButtons(early))
        EXPECT_EQ(b->getScale(), 0);
}

TEST_F(OptionLayerTest, ExitLeavesTheLevelAfterClosingAndOnlyOnceItIsShown)
{
    OptionLayer* layer = openOptions(true, false);
    // Before the panel has arrived the exit row is not yet there to press.
    const engine::Rect box = layer->getExitButton()->getBoundingBox();
    auto early = touchAt(box.getMidX(), box.getMidY());
    EXPECT_FALSE(layer->onTouchBegin(early));
    advance(1.0f);
    clearTrace();
    tap(layer, layer->getExitButton());
    EXPECT_EQ(events(), (std::vector<std::string>{"event HIDE_OPTION", "event FORCE_EXIT_GAME"}));
}

TEST_F(OptionLayerTest, ItsSlideOutEndsWithTheRemovalEvent)
{
    OptionLayer* layer = openOptions(false);
    layer->hideLayerToUp(0.3f);
    advance(0.25f);
    EXPECT_TRUE(layer->getDisplay());
    EXPECT_TRUE(events().empty());
    advance(0.1f);
    EXPECT_FALSE(layer->getDisplay());
    EXPECT_EQ(events(), (std::vector<std::string>{"event REMOVE_OPTION"}));
}

} // namespace
