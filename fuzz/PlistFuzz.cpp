// Fuzz target: the property-list reader on any bytes, and for every dictionary it accepts, a
// write that reads back to the same text (the settings file's round trip).
#include "engine/io/Plist.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    engine::Value v = engine::readPlist(std::string(reinterpret_cast<const char*>(data), size), &error);
    if (v.isNull() == error.empty()) {
        std::fprintf(stderr, "a result and a reason at once, or neither: %s\n", error.c_str());
        std::abort();
    }
    if (v.getType() != engine::Value::Type::Map) return 0;
    const std::string written = engine::writePlist(v.asMap());
    engine::Value back = engine::readPlist(written, &error);
    if (back.getType() != engine::Value::Type::Map) {
        std::fprintf(stderr, "a written dictionary does not read back: %s\n", error.c_str());
        std::abort();
    }
    if (engine::writePlist(back.asMap()) != written) {
        std::fprintf(stderr, "a written dictionary reads back to another one\n");
        std::abort();
    }
    return 0;
}
