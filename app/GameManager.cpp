// Shared game state and the stored progress.
#include "app/GameManager.h"

#include "app/EndlessSupply.h"
#include "app/StringManager.h"
#include "engine/core/Log.h"
#include "engine/core/ParseInteger.h"
#include "engine/director/Director.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/SpriteFrameCache.h"
#include "generator/EndlessLevels.h"
#include "levels/PatternManager.h"
#include "platform/PlatformConfig.h"
#include "platform/PlatformServices.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace {
// The key's name does not describe its content, but stored files rely on it.
constexpr const char* kSavedLevelKey = "IMAGECACHE_STD";
// The catalogue's size before the patterns are loaded.
constexpr int kCatalogueLevels = 250;

// The stored value as the log shows it.
std::string shown(const engine::Value& v)
{
    std::string s = v.getType() == engine::Value::Type::String ? "\"" + v.asString() + "\"" : v.asString();
    if (v.getType() == engine::Value::Type::Map || v.getType() == engine::Value::Type::Vector)
        s = v.getType() == engine::Value::Type::Map ? "a dictionary" : "an array";
    return s.size() > 40 ? s.substr(0, 40) + "..." : s;
}
} // namespace

GameManager* GameManager::getInstance()
{
    static GameManager* instance = new GameManager();
    return instance;
}

bool GameManager::loadResources()
{
    // Every screen is drawn from the atlas: without it the game would run with an invisible
    // interface. The atlas has said what is wrong with it.
    if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images.plist")) return false;
    PatternManager::getInstance()->onCreatePatterns();
    // The map opens at the furthest unlocked level, so the endless levels up to it are needed now (made
    // from their numbers, which takes a moment per level); the one after it is made ahead.
    auto* endless = EndlessSupply::getInstance();
    const int saved = std::min(getSavedLevel(1), EndlessLevels::kLastLevel);
    if (EndlessLevels::isEndless(saved)) endless->ensure(saved, true);
    if (EndlessLevels::isEndless(startLevel_)) endless->ensure(startLevel_, true);
    endless->askUpTo(saved + 1);
    StringManager::getInstance()->onInitialize();
    return true;
}

void GameManager::initHelper()
{
    if (!platform::isSignedIn()) platform::signIn();
}

// The saved level is read into 1 .. the last endless level + 1 (every level cleared), whatever the
// file holds (progress past the levels made so far is kept: they are made again from their
// number), so that the map always has a level to show and arithmetic on it cannot overflow. A
// whole number written as text (an edited file) is that number; any other value that is not read
// exactly is kept in a copy of the file before the first clear replaces it.
int GameManager::getSavedLevel(int mode)
{
    if (mode != 1) return 1;
    auto* store = engine::UserDefault::getInstance();
    const engine::Value v = store->getValueForKey(kSavedLevelKey);
    if (v.isNull()) return 1;
    const int count = PatternManager::getInstance()->getCount();
    const long long last = std::max(count > 0 ? count : kCatalogueLevels, EndlessLevels::kLastLevel) + 1LL;
    long long level = 1;
    bool exact = false;
    long long number = 0;
    if (v.getType() == engine::Value::Type::Integer) {
        level = std::clamp(v.asInt(), 1LL, last);
        exact = v.asInt() == level;
    } else if (v.getType() == engine::Value::Type::Float && !std::isnan(v.asDouble())) {
        level = static_cast<long long>(std::clamp(std::floor(v.asDouble()), 1.0, static_cast<double>(last)));
        exact = v.asDouble() == static_cast<double>(level);
    } else if (v.getType() == engine::Value::Type::String &&
               engine::parseInteger(v.asString(), LLONG_MIN, LLONG_MAX, number)) {
        level = std::clamp(number, 1LL, last);
        exact = number == level;
    }
    if (!exact) {
        store->keepBeforeReplacing(kSavedLevelKey);
        std::string value = shown(v);
        if (value != reportedSavedLevel_) {
            reportedSavedLevel_ = value;
            engine::log("Stored %s %s is not a level from 1 to %lld; reading it as %lld", kSavedLevelKey,
                        value.c_str(), last, level);
        }
    }
    return static_cast<int>(level);
}

void GameManager::setSavedLevel(int mode, int level)
{
    // Another copy of the game may have stored more since: the store keeps the larger.
    engine::UserDefault::setKeepsLargest(kSavedLevelKey);
    if (getSavedLevel(mode) < level && mode == 1 && level <= EndlessLevels::kLastLevel + 1) {
        engine::UserDefault::getInstance()->setIntegerForKey(kSavedLevelKey, level);
        // The level after the one now open is made while this one is played.
        EndlessSupply::getInstance()->askUpTo(level + 1);
    }
}

void GameManager::submitLeaderboard()
{
    platform::submitScore(platform::kLeaderboardId, getSavedLevel(1) - 1);
}

void GameManager::showLeaderboard()
{
    platform::showLeaderboard(platform::kLeaderboardId);
}

float GameManager::getAspectRatio() const
{
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return visible.width > 0 ? visible.height / visible.width : 0.0f;
}
