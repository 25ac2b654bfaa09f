// Shared game state and the stored progress.
#include "app/GameManager.h"

#include "app/StringManager.h"
#include "engine/director/Director.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/SpriteFrameCache.h"
#include "levels/PatternManager.h"
#include "platform/PlatformConfig.h"
#include "platform/PlatformServices.h"

namespace {
// The key's name does not describe its content, but stored files rely on it.
constexpr const char* kSavedLevelKey = "IMAGECACHE_STD";
} // namespace

GameManager* GameManager::getInstance()
{
    static GameManager* instance = new GameManager();
    return instance;
}

void GameManager::loadResources()
{
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images.plist");
    PatternManager::getInstance()->onCreatePatterns();
    StringManager::getInstance()->onInitialize();
}

void GameManager::initHelper()
{
    if (!platform::isSignedIn()) platform::signIn();
}

int GameManager::getSavedLevel(int mode)
{
    if (mode != 1) return 1;
    return engine::UserDefault::getInstance()->getIntegerForKey(kSavedLevelKey, 1);
}

void GameManager::setSavedLevel(int mode, int level)
{
    if (getSavedLevel(mode) < level && mode == 1)
        engine::UserDefault::getInstance()->setIntegerForKey(kSavedLevelKey, level);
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
