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

const std::vector<std::pair<std::string, std::string>>& StringManager::getLanguages()
{
    static const std::vector<std::pair<std::string, std::string>> kLanguages = {{"en", "en"}, {"kr", "ko"}};
    return kLanguages;
}

std::string StringManager::getLocaleFile(const std::string& languageCode)
{
    const auto& languages = getLanguages();
    std::string file = languages.front().first;
    for (const auto& [name, code] : languages)
        if (code == languageCode) file = name;
    return "res/locales/" + file + ".xml";
}

void StringManager::onInitialize()
{
    file_ = getLocaleFile(engine::Application::getInstance()->getCurrentLanguageCode());
    std::string problem;
    table_ = engine::FileUtils::getInstance()->getValueMapFromFile(file_, problem);
    if (problem.empty() && table_.empty()) problem = "it holds no texts";
    // A damaged file is said once here, not again for every text asked of it.
    unusable_ = !problem.empty();
    if (unusable_)
        engine::log("Language file %s is unusable (%s): every text is empty", file_.c_str(), problem.c_str());
    else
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
    if (inserted && !unusable_)
        engine::log("Missing text \"%s\" in %s", key.c_str(),
                    initialized_ ? file_.c_str() : "(no language file loaded)");
    return m->second.asStringRef().c_str();
}
