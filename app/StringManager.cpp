// Localised texts from the language property lists, and the choice of the language.
#include "app/StringManager.h"

#include "app/DisplayConfig.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Application.h"

#include <algorithm>

namespace {
// The language part of a tag ("pt" of "pt-br").
std::string languageOf(const std::string& tag)
{
    return tag.substr(0, tag.find('-'));
}

// A Chinese tag that asks for the Traditional characters.
bool isTraditionalChinese(const std::string& tag)
{
    if (languageOf(tag) != "zh") return false;
    std::string rest = "-" + tag + "-";
    for (const char* part : {"-hant-", "-tw-", "-hk-", "-mo-"})
        if (rest.find(part) != std::string::npos) return true;
    return false;
}
} // namespace

StringManager* StringManager::getInstance()
{
    static StringManager* instance = new StringManager();
    return instance;
}

std::string StringManager::getLocaleFile(const std::string& code)
{
    return "res/locales/" + code + ".xml";
}

std::string StringManager::chooseLanguage(const std::vector<std::string>& deviceTags,
                                          const std::vector<std::pair<std::string, std::string>>& offered)
{
    for (const std::string& tag : deviceTags) {
        const std::string language = languageOf(tag);
        const bool traditional = isTraditionalChinese(tag);
        for (const auto& [code, iso] : offered) {
            if (languageOf(iso) != language) continue;
            // Simplified Chinese is no answer to a reader of Traditional, nor the reverse.
            if (language == "zh" && traditional != isTraditionalChinese(iso)) continue;
            return code;
        }
    }
    for (const auto& [code, iso] : offered)
        if (iso == "en") return code;
    return offered.empty() ? "en" : offered.front().first;
}

std::vector<std::string> StringManager::getLanguages() const
{
    std::vector<std::string> codes;
    for (const auto& language : engine::Application::getInstance()->getLanguages())
        codes.push_back(language.first);
    return codes;
}

void StringManager::onInitialize()
{
    auto* app = engine::Application::getInstance();
    const auto& offered = app->getLanguages();
    auto isOffered = [&offered](const std::string& code) {
        return std::any_of(offered.begin(), offered.end(), [&](const auto& l) { return l.first == code; });
    };
    std::string code = app->getOptions().lang;
    if (code.empty()) {
        const std::string chosen = engine::UserDefault::getInstance()->getStringForKey(kLanguageKey);
        if (isOffered(chosen))
            code = chosen;
        else if (!chosen.empty())
            engine::log("Stored %s \"%s\" is not a language of the game; following the device", kLanguageKey,
                        chosen.c_str());
    }
    if (code.empty()) code = chooseLanguage(app->getPreferredLocales(), offered);
    // Start-up reads the files afresh.
    tables_.clear();
    missing_.clear();
    load(code);
}

void StringManager::load(const std::string& code)
{
    code_ = code;
    file_ = getLocaleFile(code);
    auto cached = tables_.find(code);
    const bool fresh = cached == tables_.end();
    if (fresh) cached = tables_.emplace(code, engine::ValueMap()).first;
    table_ = &cached->second;
    if (fresh) {
        std::string problem;
        *table_ = engine::FileUtils::getInstance()->getValueMapFromFile(file_, problem);
        if (problem.empty() && table_->empty()) problem = "it holds no texts";
        if (!problem.empty()) {
            table_->clear();
            // A damaged file is said once here, not again for every text asked of it.
            engine::log("Language file %s is unusable (%s): every text is empty", file_.c_str(),
                        problem.c_str());
        } else {
            engine::log("Texts from %s (%zu keys)", file_.c_str(), table_->size());
        }
    }
    unusable_ = table_->empty();
    auto font = table_->find("text_font");
    font_ = font != table_->end() && font->second.getType() == engine::Value::Type::String
                ? font->second.asStringRef()
                : std::string(kGameFont);
    // A language whose font is missing (or, in a browser, still on its way) still shows its
    // texts as far as the game font draws them.
    if (font_ != kGameFont && !engine::FileUtils::getInstance()->isFileExist(font_)) {
        engine::log("Font %s of %s is missing: its texts are drawn in %s", font_.c_str(), file_.c_str(),
                    kGameFont);
        font_ = kGameFont;
    }
    initialized_ = true;
}

bool StringManager::setLanguage(const std::string& code)
{
    const auto langs = getLanguages();
    if (std::find(langs.begin(), langs.end(), code) == langs.end()) return false;
    load(code);
    engine::UserDefault::getInstance()->setStringForKey(kLanguageKey, code);
    engine::log("Language %s chosen", code.c_str());
    return true;
}

const char* StringManager::getString(const std::string& key)
{
    if (table_) {
        auto it = table_->find(key);
        if (it != table_->end() && it->second.getType() == engine::Value::Type::String) {
            // A table is never changed after loading, so the text stays where it is.
            return it->second.asStringRef().c_str();
        }
    }
    auto [m, inserted] = missing_.emplace(code_ + ":" + key, std::string());
    if (inserted && !unusable_)
        engine::log("Missing text \"%s\" in %s", key.c_str(),
                    initialized_ ? file_.c_str() : "(no language file loaded)");
    return m->second.asStringRef().c_str();
}

const char* StringManager::getFont()
{
    return font_.empty() ? kGameFont : font_.c_str();
}
