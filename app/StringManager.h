// Every on-screen text by key, from the language file of the language in use: the one --lang
// names, else the one the player chose in the options (kept in the settings), else the device's.
#pragma once

#include "engine/core/Value.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class StringManager {
  public:
    // The settings key of the player's choice (a language code).
    static constexpr const char* kLanguageKey = "language";

    static StringManager* getInstance();

    // Chooses the language and reads its file; called at start-up.
    void onInitialize();
    // The language file of a language code: "res/locales/CODE.xml".
    static std::string getLocaleFile(const std::string& code);
    // The code of the offered language (pairs of code and ISO 639-1 code, as --lang lists them)
    // that best serves the device's languages (tags such as "pt-pt" or "zh-hant-tw", most wanted
    // first): the first whose language is offered, Portuguese of any region reading Brazilian,
    // Chinese only in its Simplified form (a Traditional tag matches only an ISO code
    // "zh-hant"); English when none is.
    static std::string chooseLanguage(const std::vector<std::string>& deviceTags,
                                      const std::vector<std::pair<std::string, std::string>>& offered);

    // The codes on offer, in the order the game lists them, and the one in use.
    std::vector<std::string> getLanguages() const;
    const std::string& getLanguage() const { return code_; }
    // Switches to an offered language at once and keeps the choice in the settings; false, with
    // nothing changed, for a code not on offer.
    bool setLanguage(const std::string& code);
    // Uses the language file of the code from now on, without keeping a choice (layout checks
    // and tools show every language this way).
    void readLanguage(const std::string& code) { load(code); }

    // The text of the key, valid for the life of the process (a language switch keeps the old
    // texts). A key the file lacks gives an empty text and one log line naming it; a file that
    // is missing, damaged or holds no texts gives empty texts and was named once, when it was read.
    const char* getString(const std::string& key);
    // The font the language's texts are drawn in (the file's "text_font", else the game font).
    const char* getFont();

  private:
    StringManager() = default;
    void load(const std::string& code);

    bool initialized_ = false;
    bool unusable_ = false; // the file could not be read as texts
    std::string code_;
    std::string file_;
    std::string font_;
    // Every table read, by code: a switch back reuses it, and no text handed out goes away.
    std::map<std::string, engine::ValueMap> tables_;
    engine::ValueMap* table_ = nullptr;
    engine::ValueMap missing_; // keys already reported, each holding an empty text
};
