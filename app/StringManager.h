// Every on-screen text by key, from the language file chosen once by the device language:
// Korean for a Korean device, English for every other.
#pragma once

#include "engine/core/Value.h"

#include <string>
#include <utility>
#include <vector>

class StringManager {
  public:
    static StringManager* getInstance();

    // Reads the file of the device language; called once at start-up.
    void onInitialize();
    // The languages there are texts for: each file's name under res/locales (also the --lang
    // value) with the ISO 639-1 code it stands for. The first is read for any other code.
    static const std::vector<std::pair<std::string, std::string>>& getLanguages();
    // The language file for a device language code ("ko" reads Korean).
    static std::string getLocaleFile(const std::string& languageCode);
    // The text of the key, valid for the life of the process. A key the file lacks gives an
    // empty text and one log line naming it; a file that is missing, damaged or holds no texts
    // gives empty texts and was named once, when it was read.
    const char* getString(const std::string& key);

  private:
    StringManager() = default;
    bool initialized_ = false;
    bool unusable_ = false; // the file could not be read as texts
    std::string file_;
    engine::ValueMap table_;
    engine::ValueMap missing_; // keys already reported, each holding an empty text
};
