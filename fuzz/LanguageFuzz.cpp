// Fuzz target: a language file (res/locales/*.xml) read from disk as the game reads it, then
// every text looked up.
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string languageFile()
{
    static const std::string path = [] {
        std::string dir =
            (std::filesystem::temp_directory_path() / ("mirrowend-fuzz-" + std::to_string(::getpid())))
                .string();
        std::filesystem::create_directories(dir);
        return dir + "/en.xml";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (engine::setLogToStderr(false), true); // a bad file is logged, by design
    (void)quiet;
    const std::string path = languageFile();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    size_t total = 0;
    for (const auto& [key, value] : engine::FileUtils::getInstance()->getValueMapFromFile(path))
        if (value.getType() == engine::Value::Type::String) total += key.size() + value.asStringRef().size();
    return total > size * 8 + 64 ? (std::abort(), 0) : 0; // texts come from the file, not from nowhere
}
