// Every text of every screen is drawn at least at the game's smallest legible size, on the
// narrowest visible area of the phones (270 x 480 design units on a 9:16 frame) as on the 2:3 SD
// frame (320 x 480).
#include "app/DisplayConfig.h"
#include "app/StringManager.h"
#include "levels/PatternManager.h"
#include "screens/ClearLayer.h"
#include "screens/HelpLayer.h"
#include "screens/HudLayer.h"
#include "screens/LevelSelectLayer.h"
#include "screens/OptionLayer.h"
#include "ui/MessageBoxLayer.h"

#include "ScreenStage.h"

#include <functional>

namespace {

// Builds every listed screen on two frame sizes, collects the labels beneath it and compares each
// font size with kMinimumFontSize. SetUp first fills the shared managers with patterns and
// strings. The screens are kept as functions and not as nodes, because each must be laid out anew
// after useFrame has changed the visible area.
class LegibleTextTest : public screens_test::ScreenStage {
  protected:
    void SetUp() override
    {
        ScreenStage::SetUp();
        // The manager is shared by all tests in the process, so patterns are created only when it
        // holds none yet.
        if (PatternManager::getInstance()->getCount() == 0) PatternManager::getInstance()->onCreatePatterns();
        StringManager::getInstance()->onInitialize();
    }

    // Every label under the node, with where it was found.
    static void labels(engine::Node* node, const std::string& where,
                       std::vector<std::pair<std::string, engine::Label*>>& out)
    {
        // The cast also finds classes derived from Label. Visibility is not considered, so texts
        // that are still hidden, such as those of a HUD just made, are checked too.
        if (auto* label = dynamic_cast<engine::Label*>(node)) out.emplace_back(where, label);
        for (const auto& child : node->getChildren())
            labels(child.get(), where, out);
    }
};

TEST_F(LegibleTextTest, NoScreenDrawsTextSmallerThanTheMinimum)
{
    const std::vector<std::pair<std::string, std::function<engine::Node*()>>> screens = {
        {"level map", [&] { return placeScreen<LevelSelectLayer>(30, LayerType::LevelSelect); }},
        {"hud", [&] { return placeScreen<HudLayer>(30, LayerType::Hud); }},
        {"result", [&] { return placeScreen<ClearLayer>(30, LayerType::Clear); }},
        {"options on the map", [&] { return placeScreen<OptionLayer>(30, LayerType::Option, false); }},
        {"options over a board", [&] { return placeScreen<OptionLayer>(30, LayerType::Option, true); }},
        {"message box",
         [&] {
             return placeScreen<MessageBoxLayer>(30, LayerType::MessageBox, 3,
                                                 StringManager::getInstance()->getString("message_exit"),
                                                 nullptr, nullptr);
         }},
    };
    std::vector<std::pair<std::string, std::function<engine::Node*()>>> all = screens;
    // The page is captured by value because the functions run after this loop has ended, when a
    // reference to its counter would dangle. With the six screens above this makes 15 entries,
    // each built once per frame size.
    for (int page = 1; page <= 9; ++page)
        all.emplace_back("help page " + std::to_string(page), [&, page] {
            auto* h = placeScreen<HelpLayer>(30, LayerType::Help);
            h->onUpdateHelp(page);
            return h;
        });

    GameManager::getInstance()->setSelectLevel(3);
    // The second frame is scaled by a half to the 480-high design, which leaves 270 units of
    // width.
    for (const auto& frame : {engine::Size(320, 480), engine::Size(540, 960)}) {
        useFrame(frame.width, frame.height);
        for (const auto& [name, make] : all) {
            SCOPED_TRACE(name + " at " + std::to_string(static_cast<int>(frame.width)));
            engine::Node* screen = make();
            std::vector<std::pair<std::string, engine::Label*>> found;
            labels(screen, name, found);
            // Without this a screen with no labels would pass, as the loop below would check
            // nothing.
            EXPECT_FALSE(found.empty());
            for (const auto& [where, label] : found)
                EXPECT_GE(label->getFontSize(), kMinimumFontSize - 1e-3f)
                    << "\"" << label->getString() << "\"";
            // Takes the screen away before the next one is placed; the label pointers in found
            // must not be used after this.
            screen->removeFromParent();
        }
    }
}

} // namespace
