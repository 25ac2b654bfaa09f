// The game's events have one vocabulary (ui/GameEvents.h): every event in it is observed by the
// main scene and posted by a screen, the board or a layer, and nothing posts a name of its own.
#include "SceneFixture.h"

#include "ui/GameEvents.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class EventVocabularyTest : public scenetest::SceneTest {
  protected:
    // The sources of the floors that post events: the layers, the board and the screens.
    static std::vector<std::pair<std::string, std::string>> postingSources()
    {
        std::vector<std::pair<std::string, std::string>> out;
        for (const char* folder : {"ui", "board", "screens"})
            for (const auto& entry : fs::directory_iterator(fs::path(MIRROWEND_SOURCE_DIR) / folder)) {
                if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
                if (entry.path().filename() == "GameEvents.h") continue;
                std::ifstream in(entry.path());
                std::stringstream text;
                text << in.rdbuf();
                out.emplace_back(entry.path().filename().string(), text.str());
            }
        return out;
    }
    // The constant's name of each event, read from the vocabulary itself.
    static std::map<std::string, std::string> constantsByEvent()
    {
        std::ifstream in(fs::path(MIRROWEND_SOURCE_DIR) / "ui/GameEvents.h");
        std::stringstream text;
        text << in.rdbuf();
        std::map<std::string, std::string> out;
        const std::regex definition(R"re(inline constexpr const char\* (k\w+) = "(\w+)";)re");
        const std::string s = text.str();
        for (std::sregex_iterator m(s.begin(), s.end(), definition), end; m != end; ++m)
            out[(*m)[2]] = (*m)[1];
        return out;
    }
};

TEST_F(EventVocabularyTest, TheMainSceneObservesEveryEventAndNoOther)
{
    setUpStage();
    startMainScene();
    auto* centre = engine::NotificationCenter::getInstance();
    for (const char* name : events::kAll)
        EXPECT_TRUE(centre->hasObserver(name)) << name;
    EXPECT_EQ(centre->getObserverCount(), static_cast<int>(std::size(events::kAll)))
        << "an observer of a name outside the vocabulary";
    EXPECT_EQ(std::set<std::string>(std::begin(events::kAll), std::end(events::kAll)).size(),
              std::size(events::kAll))
        << "a name twice";
}

TEST_F(EventVocabularyTest, EveryEventIsPostedAndOnlyByItsName)
{
    const auto constants = constantsByEvent();
    ASSERT_EQ(constants.size(), std::size(events::kAll)) << "every event is one constant of the vocabulary";
    const auto sources = postingSources();
    ASSERT_GT(sources.size(), 20u);
    for (const char* name : events::kAll) {
        const std::regex use("events::" + constants.at(name) + R"(\b)");
        bool used = false;
        for (const auto& [file, text] : sources)
            used = used || std::regex_search(text, use);
        EXPECT_TRUE(used) << name << " is observed but never posted";
    }
    // A post names its event by the vocabulary's constant, never by a string of its own.
    const std::regex literalPost(R"re(postNotification\(\s*")re");
    for (const auto& [file, text] : sources)
        EXPECT_FALSE(std::regex_search(text, literalPost)) << file << " posts a name by a string";
}

} // namespace
