// Every text of every screen, in every language and at the phone, tablet and landscape frames,
// rendered by the real text renderer: each stays inside its button or panel, the help text keeps
// its side margins (so does a message box's), and none is drawn below the legible minimum.
#include "app/DailyRecords.h"
#include "app/DisplayConfig.h"
#include "app/RecordBook.h"
#include "app/StringManager.h"
#include "engine/io/UserDefault.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "generator/DailyPuzzle.h"
#include "levels/PatternManager.h"
#include "screens/CalendarLayer.h"
#include "screens/HelpLayer.h"
#include "screens/OptionLayer.h"
#include "screens/PuzzleLayer.h"
#include "screens/RecordsLayer.h"
#include "ui/MessageBoxLayer.h"

#include "ScreenStage.h"

#include <filesystem>
#include <functional>
#include <sstream>

namespace {

// The help text's side margin, of the panel's width.
constexpr float kHelpMargin = 0.075f;
// Rounding of the text's pixels back to design units.
constexpr float kSlack = 0.5f;

// Edges in world space with y growing upward, so bottom is below top. worldBox sorts its corners,
// so left <= right and bottom <= top hold even for a mirrored node, and the edge comparisons in
// the test rely on that.
struct Box {
    float left, bottom, right, top;
    std::string str() const
    {
        std::ostringstream s;
        s << "[" << left << ", " << bottom << " .. " << right << ", " << top << "]";
        return s.str();
    }
};

Box worldBox(const engine::Node* node, float x, float y, float w, float h)
{
    // Two opposite corners are enough while nodes are only moved, scaled or mirrored. A rotated
    // node would need all four corners, or its box would come out too small.
    const engine::Vec2 a = node->convertToWorldSpace({x, y});
    const engine::Vec2 b = node->convertToWorldSpace({x + w, y + h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Where the text itself lies, aligned in the label's box as the renderer places it.
Box textBox(engine::Label* label)
{
    // The label's box can be larger than the rendered text, so checking the box would report
    // overflow where there is none. Left and Bottom need no case below because their offset stays
    // 0.
    const engine::Size box = label->getContentSize();
    const engine::Size text = label->getTextSize();
    float x = 0, y = 0;
    // A box 200 wide with text 120 wide puts the text at x = 40 when centred and at 80 when
    // right-aligned. Text wider than its box gives a negative offset, 240 in 200 starting at -20,
    // so the overflow shows up on both sides.
    if (label->getHorizontalAlignment() == engine::TextHAlignment::Center) x = (box.width - text.width) / 2;
    if (label->getHorizontalAlignment() == engine::TextHAlignment::Right) x = box.width - text.width;
    if (label->getVerticalAlignment() == engine::TextVAlignment::Center) y = (box.height - text.height) / 2;
    // Since y grows upward, text at the top takes the whole spare height as its offset.
    if (label->getVerticalAlignment() == engine::TextVAlignment::Top) y = box.height - text.height;
    return worldBox(label, x, y, text.width, text.height);
}

Box nodeBox(const engine::Node* node)
{
    return worldBox(node, 0, 0, node->getContentSize().width, node->getContentSize().height);
}

// The plate a text is drawn on: the button it belongs to, else the panel of its screen under it.
const engine::Scale9Sprite* plateOf(engine::Label* label)
{
    // The nearest Scale9Sprite ancestor wins, so a caption is measured against its own button and
    // not against the panel behind it. The search by position below runs only when no ancestor is
    // a plate.
    for (engine::Node* n = label->getParent(); n; n = n->getParent())
        if (auto* plate = dynamic_cast<engine::Scale9Sprite*>(n)) return plate;
    const engine::Vec2 centre =
        label->convertToWorldSpace({label->getContentSize().width / 2, label->getContentSize().height / 2});
    // Among the siblings under the label's centre the smallest area wins: a 60 x 20 strip (1200)
    // beats the 256 x 192 panel (49152) it lies on. The comparison is strict, so of two equal
    // plates the earlier child is kept. The label must have a parent here.
    const engine::Scale9Sprite* best = nullptr;
    for (const auto& sibling : label->getParent()->getChildren()) {
        auto* plate = dynamic_cast<engine::Scale9Sprite*>(sibling.get());
        if (!plate) continue;
        const Box b = nodeBox(plate);
        // The edges count as inside. Only the centre is tested, so a text that sticks out of its
        // panel still finds it and then fails the fit check instead of going unplaced.
        if (centre.x < b.left || centre.x > b.right || centre.y < b.bottom || centre.y > b.top) continue;
        if (!best || plate->getContentSize().width * plate->getContentSize().height <
                         best->getContentSize().width * best->getContentSize().height)
            best = plate;
    }
    // Null when no sibling lies under the centre; the test stops on that before it uses the plate.
    return best;
}

// Collects depth first, a node before its children, and goes on below a label as well. The
// pointers own nothing and are good only while the tree stands, so the caller must finish with
// them before it removes the screen.
void labels(engine::Node* node, std::vector<engine::Label*>& out)
{
    if (auto* label = dynamic_cast<engine::Label*>(node)) out.push_back(label);
    for (const auto& child : node->getChildren())
        labels(child.get(), out);
}

class TextFitsTest : public screens_test::ScreenStage {
  protected:
    void SetUp() override
    {
        ScreenStage::SetUp();
        // The pattern manager is a singleton that outlives a single test, so the patterns are
        // created only when none are there yet.
        if (PatternManager::getInstance()->getCount() == 0) PatternManager::getInstance()->onCreatePatterns();
        StringManager::getInstance()->onInitialize();
        // May come back null; the test then stops at its first assertion. The current device is a
        // plain pointer, so device_ must stay alive for as long as it is set.
        device_ = engine::SdlRenderDevice::createOffscreen(64, 64);
        if (device_) engine::RenderDevice::setCurrent(device_.get());
    }
    void TearDown() override
    {
        // Cleared before the device is destroyed, or the current device would point at freed
        // memory.
        engine::RenderDevice::setCurrent(nullptr);
        device_.reset();
        ScreenStage::TearDown();
    }

    // Gives the layer its size, position and parent before the caller runs onInitialize on it. The
    // plain pointer returned stays valid because the scene holds the layer, until
    // removeFromParent.
    template <typename Layer> Layer* place(engine::RefPtr<Layer> layer)
    {
        layer->setAnchorPoint({0, 0});
        layer->setContentSize(director()->getVisibleSize());
        layer->setPosition(director()->getVisibleOrigin());
        scene->addChild(layer, 30);
        return layer.get();
    }

    std::unique_ptr<engine::SdlRenderDevice> device_;
};

TEST_F(TextFitsTest, EveryTextOfEveryScreenFitsInEveryLanguageAtEveryFrame)
{
    ASSERT_TRUE(device_) << "no offscreen text renderer";
    std::vector<std::string> languages;
    // The languages come from the locale files themselves, so a new .xml file is tested without a
    // change here. The stem of the file name is what readLanguage is given later.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(MIRROWEND_SOURCE_DIR) + "/res/locales"))
        if (entry.path().extension() == ".xml") languages.push_back(entry.path().stem().string());
    // Without this an empty or wrong directory would leave the loops with nothing to do.
    ASSERT_GE(languages.size(), 8u);

    struct Screen {
        std::string name;
        // Called again for each language and frame, so that each screen is built with the texts
        // and the visible area then in force. It leaves the new layer in the scene, and the loop
        // removes it.
        std::function<engine::Node*()> make;
        // Its own text (a child of the screen) keeps the help text's side margins.
        bool margin = false;
    };
    std::vector<Screen> screens = {
        {"options on the map",
         [&] {
             auto o = place(OptionLayer::create());
             o->onInitialize(LayerType::Option, false);
             return o;
         }},
        {"options over a board",
         [&] {
             auto o = place(OptionLayer::create());
             o->onInitialize(LayerType::Option, true);
             return o;
         }},
    };
    // The number is the button set handed to onInitialize, not a count: set 3 gives two buttons,
    // yes and no, and set 2 gives a single one.
    const std::pair<const char*, int> boxes[] = {{"message_quit", 3},
                                                 {"message_exit", 3},
                                                 {"message_clear_prevlevel", 2},
                                                 {"message_clear_alllevel", 2}};
    // Key and set are copied into the closure because it runs long after this loop has ended. The
    // key points to a string literal, so copying the pointer is enough. The text is looked up
    // inside the closure, in the language of that moment.
    for (const auto& [key, buttons] : boxes)
        screens.push_back({std::string("box ") + key,
                           [&, key = key, buttons = buttons] {
                               auto b = place(MessageBoxLayer::create());
                               b->onInitialize(LayerType::MessageBox, buttons,
                                               StringManager::getInstance()->getString(key), nullptr,
                                               nullptr);
                               return b;
                           },
                           true});
    // The page is captured by value; a reference would be dangling by the time the screen is made.
    for (int page = 1; page <= 9; ++page)
        screens.push_back({"help page " + std::to_string(page),
                           [&, page] {
                               auto h = place(HelpLayer::create());
                               h->onInitialize(LayerType::Help);
                               h->onUpdateHelp(page);
                               return h;
                           },
                           true});

    // The records with a list to show, its longest time among them.
    screens.push_back({"records", [&] {
                           engine::UserDefault::getInstance()->setIntegerForKey("IMAGECACHE_STD", 31);
                           RecordBook::getInstance()->onClearLevel(1, 3725, 240);
                           auto r = place(RecordsLayer::create());
                           r->onInitialize(LayerType::Records);
                           return r;
                       }});

    // The puzzle panel at each family (the others' bands and sizes in turn), a code it refuses
    // typed in its field.
    for (int family = 0; family < 3; ++family)
        screens.push_back({"puzzle panel " + std::to_string(family), [&, family] {
                               auto p = place(PuzzleLayer::create());
                               p->onInitialize(LayerType::Puzzle);
                               // Family 0 stays as the panel opens; family 2 takes two steps of
                               // family, band and size, so each panel shows a different
                               // combination.
                               for (int i = 0; i < family; ++i) {
                                   p->onNextFamily();
                                   p->onNextBand();
                                   p->onNextSize();
                               }
                               p->onText("8C1-SD-8C1-SD");
                               p->onPlayCode();
                               return p;
                           }});
    // The day's calendar with a streak and a day to share.
    screens.push_back({"calendar", [&] {
                           DailyRecords::getInstance()->setToday(DailyPuzzle::kFirstDay + 40);
                           DailyRecords::getInstance()->onSolve(DailyPuzzle::kFirstDay + 40, 65, 20, true);
                           auto c = place(CalendarLayer::create());
                           c->onInitialize(LayerType::Calendar);
                           return c;
                       }});

    GameManager::getInstance()->setSelectLevel(3);
    int checked = 0;
    for (const std::string& language : languages) {
        StringManager::getInstance()->readLanguage(language);
        // 540 x 960 and 1080 x 1920 have the same shape and so show the same design area. They
        // differ only in pixels per unit, 2 against 4, which changes how the text is rasterised
        // and rounded.
        for (const auto& frame : {engine::Size(320, 480), engine::Size(540, 960), engine::Size(1080, 1920),
                                  engine::Size(1920, 1080)}) {
            // The frame must be set before any screen is made, since place() reads the visible
            // size and origin. The widest aspect follows it, because it is set on the view the
            // director holds by then.
            useFrame(frame.width, frame.height);
            // As the game sets its view: a landscape frame shows the widest shape every screen fits.
            director()->getOpenGLView()->setWidestVisibleAspect(kWidestVisibleAspect);
            for (const Screen& screen : screens) {
                const std::string where = language + ", " + screen.name + " at " +
                                          std::to_string(static_cast<int>(frame.width)) + "x" +
                                          std::to_string(static_cast<int>(frame.height));
                engine::Node* node = screen.make();
                std::vector<engine::Label*> found;
                labels(node, found);
                // A screen without labels would otherwise pass, as the loop below would check
                // nothing.
                EXPECT_FALSE(found.empty()) << where;
                for (engine::Label* label : found) {
                    const std::string what = where + ": \"" + label->getString() + "\"";
                    // The small tolerance lets through a size that was computed down to exactly
                    // the minimum and lost a little in float arithmetic.
                    EXPECT_GE(label->getFontSize(), kMinimumFontSize - 1e-3f) << what;
                    ASSERT_NE(label->getTexture(), nullptr) << what << " was not rendered";
                    const engine::Scale9Sprite* plate = plateOf(label);
                    // This has to end the test, as nodeBox would dereference the null plate next.
                    ASSERT_NE(plate, nullptr) << what << " lies on no button or panel";
                    const Box text = textBox(label), on = nodeBox(plate);
                    // A panel's own text is a child of its screen; a caption is its button's.
                    const float side =
                        screen.margin && label->getParent() == node ? kHelpMargin * (on.right - on.left) : 0;
                    // For a message box on 320 x 480 the panel runs from 32 to 288, so the margin
                    // is 0.075 * 256 = 19.2. The text may then start at 51.2 and end at 268.8,
                    // give or take the slack of 0.5.
                    EXPECT_GE(text.left, on.left + side - kSlack)
                        << what << " " << text.str() << " on " << on.str();
                    EXPECT_LE(text.right, on.right - side + kSlack)
                        << what << " " << text.str() << " on " << on.str();
                    // The margin applies to the sides only; above and below, the text may reach
                    // the plate's edge.
                    EXPECT_GE(text.bottom, on.bottom - kSlack)
                        << what << " " << text.str() << " on " << on.str();
                    EXPECT_LE(text.top, on.top + kSlack) << what << " " << text.str() << " on " << on.str();
                    // And the plate itself is on the screen.
                    const engine::Vec2 origin = director()->getVisibleOrigin();
                    const engine::Size visible = director()->getVisibleSize();
                    // A text can fit a plate that itself hangs over the edge, so the plate is
                    // checked too. At 1080 x 1920 the visible area is 270 wide from x = 25, which
                    // allows plates from 24.5 to 295.5.
                    EXPECT_TRUE(
                        on.left >= origin.x - kSlack && on.right <= origin.x + visible.width + kSlack &&
                        on.bottom >= origin.y - kSlack && on.top <= origin.y + visible.height + kSlack)
                        << what << ": its plate " << on.str() << " leaves the screen";
                    ++checked;
                }
                // Takes the screen out before the next one is placed. The pointers in found must
                // not be used after this.
                node->removeFromParent();
            }
        }
    }
    // Eight languages, four frames, and at least one text on each of the sixteen screens.
    EXPECT_GE(checked, 8 * 4 * 16);
}

} // namespace
