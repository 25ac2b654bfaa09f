// A WAV is a RIFF file: "RIFF", the length of what follows, "WAVE", then chunks of a four-byte
// name, a little-endian length and that many bytes (padded to an even length). The format chunk
// and the sound data must both be there, whole. MP3 and Ogg files are only told by their start:
// their frames are checked by the decoder when they are played.
#include "engine/platform/SoundFileCheck.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace engine {
namespace {

uint32_t le32(const std::string& b, size_t at)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A sound file is a few megabytes at most; a larger one is read no further than its start.
constexpr std::streamsize kMaxRead = 64 << 20;

} // namespace

std::string SoundFileCheck::checkWav(const std::string& b)
{
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return "it is not a WAV file";
    const uint64_t declared = static_cast<uint64_t>(le32(b, 4)) + 8;
    if (declared > b.size())
        return "it is cut short: its header declares " + std::to_string(declared) + " bytes, " +
               std::to_string(b.size()) + " are there";
    bool format = false;
    for (size_t at = 12; at + 8 <= declared;) {
        const std::string name = b.substr(at, 4);
        const uint64_t size = le32(b, at + 4);
        const uint64_t end = at + 8 + size;
        if (end > declared)
            return "its " + name + " chunk declares " + std::to_string(size) + " bytes, " +
                   std::to_string(declared - at - 8) + " are there";
        if (name == "fmt ") format = true;
        if (name == "data") {
            if (!format) return "its sound data comes before its format";
            if (size == 0) return "it holds no sound";
            return "";
        }
        at = static_cast<size_t>(end + (size & 1));
    }
    return format ? "it holds no sound data" : "it has no format chunk";
}

std::string SoundFileCheck::check(const std::string& fullPath)
{
    struct stat st {};
    if (::stat(fullPath.c_str(), &st) != 0) return std::strerror(errno);
    if (!S_ISREG(st.st_mode)) return "it is not a regular file";
    if (st.st_size == 0) return "it is empty";
    const size_t dot = fullPath.rfind('.');
    const std::string kind = dot == std::string::npos ? "" : lower(fullPath.substr(dot + 1));
    // A WAV is read whole to follow its chunks; of the others only the start tells anything.
    const std::streamsize want = kind == "wav" ? std::min<std::streamsize>(st.st_size, kMaxRead)
                                               : std::min<std::streamsize>(st.st_size, 16);
    std::ifstream in(fullPath, std::ios::binary);
    std::string bytes(static_cast<size_t>(want), '\0');
    if (!in.read(bytes.data(), want)) return "it cannot be read";
    if (kind == "wav") return checkWav(bytes);
    auto u = [&](size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0; };
    if (kind == "mp3") {
        // An ID3 tag, or the first frame's sync bits.
        if (bytes.compare(0, 3, "ID3") == 0 || (u(0) == 0xFF && (u(1) & 0xE0) == 0xE0)) return "";
        return "it is not an MP3 file";
    }
    if (kind == "ogg") return bytes.compare(0, 4, "OggS") == 0 ? "" : "it is not an Ogg file";
    return "";
}

} // namespace engine
