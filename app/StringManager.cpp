// Localised texts from the language property lists.
#include "app/StringManager.h"

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Application.h"

StringManager* StringManager::getInstance()
{
    static StringManager* instance = new StringManager();
    return instance;
}

std::string StringManager::getLocaleFile(const std::string& languageCode)
{
    return std::string("res/locales/") + (languageCode == "ko" ? "kr.xml" : "en.xml");
}

void StringManager::onInitialize()
{
    file_ = getLocaleFile(engine::Application::getInstance()->getCurrentLanguageCode());
    table_ = engine::FileUtils::getInstance()->getValueMapFromFile(file_);
    engine::log("Texts from %s (%zu keys)", file_.c_str(), table_.size());
    missing_.clear();
    initialized_ = true;
}

const char* StringManager::getString(const std::string& key)
{
    auto it = table_.find(key);
    if (it != table_.end() && it->second.getType() == engine::Value::Type::String) {
        // The table is never changed after loading, so the text stays where it is.
        return it->second.asStringRef().c_str();
    }
    auto [m, inserted] = missing_.emplace(key, std::string());
    if (inserted)
        engine::log("Missing text \"%s\" in %s", key.c_str(),
                    initialized_ ? file_.c_str() : "(no language file loaded)");
    return m->second.asStringRef().c_str();
}
