// Checks the shipped resources against what the code asks for: every sprite frame in all
// three atlases (with sane rectangles and matching textures), every text key in both
// language files (and a glyph for each of their characters in the game font), and every
// sound and the music as well-formed files of the expected kind.
#include "FontGlyphs.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The root comes from a macro set by the build, so no path here is written relative to the working
// directory. kRoot must stay above kRes: objects at namespace scope in one file are initialised in
// the order they are defined, and kRes is built from kRoot.
const fs::path kRoot = MIRROWEND_SOURCE_DIR;
const fs::path kRes = kRoot / "res";

// Every frame name that the game's screens use; the source scan adds any the code names later.
const std::vector<std::string> kFrameNames = {
    "frame_board.png",
    "tile_base.png",
    "tile_inner.png",
    "tile_around.png",
    "tile_number_0.png",
    "tile_number_1.png",
    "tile_number_2.png",
    "tile_number_3.png",
    "tile_number_4.png",
    "tile_number_5.png",
    "tile_number_6.png",
    "tile_number_7.png",
    "tile_number_8.png",
    "tile_number_9.png",
    "icon_obstacle.png",
    "icon_hidden.png",
    "icon_arrow_left.png",
    "icon_arrow_right.png",
    "icon_arrow_up.png",
    "icon_arrow_down.png",
    "line_slide.png",
    "cursor_finger.png",
    "continue.png",
    "icon_locked.png",
    "icon_cleared.png",
    "button_hud_base.png",
    "button_hud_inner.png",
    "button_hud_mask.png",
    "icon_hud_retry.png",
    "icon_hud_hint.png",
    "icon_hud_help.png",
    "icon_hud_menu.png",
    "icon_hud_close.png",
    "button_result_base.png",
    "button_result_inner.png",
    "icon_result_retry.png",
    "icon_result_next.png",
    "icon_result_exit.png",
    "frame_messagebox.png",
    "button_messagebox.png",
    "checkbox_base.png",
    "checkbox_marked.png",
};

// Keys that the getString scan in LocaleCheck would not find have to stand here, such as those put
// together at run time; a key that is in both places is checked once, since both go into one set.
const std::vector<std::string> kTextKeys = {
    "button_ok",
    "button_cancel",
    "button_yes",
    "button_no",
    "button_close",
    "message_quit",
    "message_exit",
    "message_clear_prevlevel",
    "message_clear_alllevel",
    "button_start",
    "button_music",
    "button_sound",
    "button_leaderboard",
    "button_share",
    "button_rate",
    "button_exit",
    "share_message",
    "share_message_first",
    // The records name each family by a key made of its name.
    "family_Black",
    "family_Numberlink",
    "family_Varavave",
    // The puzzle panel's difficulty, by its band's number; its button captions by type.
    "puzzle_band_0",
    "puzzle_band_1",
    "puzzle_band_2",
    "button_puzzle",
    "puzzle_make",
    "help_black_default",
    "help_black_hidden",
    "help_black_arrow",
    "help_numberlink_default",
    "help_numberlink_onelink",
    "help_numberlink_hidden",
    "help_varavave_default",
    "help_varavave_collapse",
    "spoken_map",
    "spoken_level",
    "spoken_family_black",
    "spoken_family_numberlink",
    "spoken_family_varavave",
    "spoken_progress",
    "spoken_refused",
    "spoken_cleared",
    "spoken_options",
    "spoken_help",
    "spoken_puzzle",
    "spoken_puzzle_cleared",
    "spoken_puzzle_panel",
    "spoken_puzzle_refused",
};

// The name decides which extra rule applies: a "grade_" prefix limits the length to under 0.3 s,
// and "blind.wav" must last 0.2 to 0.4 s. "muted.wav" gets the common format checks first and its
// own test for silence afterwards.
const std::vector<std::string> kEffects = {
    "button.wav",   "openwindow.wav", "blind.wav",    "game_clear.wav", "linked.wav",
    "grade_01.wav", "grade_02.wav",   "grade_03.wav", "grade_04.wav",   "grade_05.wav",
    "grade_06.wav", "grade_07.wav",   "grade_08.wav", "refused.wav",    "muted.wav",
};

// One folder of images under res, with the figures its pictures are measured against: the scale
// turns pixels back into design units, and the screen size sets how large the background must be.
struct ResolutionSet {
    std::string dir;
    double scale;      // content scale factor: pixels per design unit
    int width, height; // the largest screen of the set, in pixels
};

// The folder names are used as paths, so they must match the folders under res exactly. SD has
// scale 1, which makes its frame sizes the design sizes that the other sets are compared with.
const std::vector<ResolutionSet> kSets = {
    {"SD", 1.0, 320, 480}, {"HD", 1024.0 / 480.0, 768, 1024}, {"HDR", 2048.0 / 480.0, 1536, 2048}};

// A file that cannot be opened yields an empty string and no error here; the callers notice
// because their header checks refuse anything that short. Binary mode keeps line-end translation
// from altering the bytes.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads a big-endian number of up to four bytes, the order used by PNG, JPEG and MP3 headers: FF
// D8 gives 0xFFD8. Nothing is bounds-checked, so the caller must know that at + bytes lies within
// the string. The cast matters where char is signed, as FF would otherwise widen to 0xFFFFFFFF.
uint32_t be(const std::string& s, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// The little-endian counterpart for WAVE fields, going from the last byte to the first: 44 AC 00
// 00 gives 0xAC44, which is 44100. The same bounds rule holds for the caller.
uint32_t le(const std::string& s, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// Builds the lists in failure messages: "a" and "b" become "a, b", and an empty list becomes an
// empty string.
std::string joined(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& s : items)
        out += (out.empty() ? "" : ", ") + s;
    return out;
}

// String literals of the game's sources that match `pattern` (its first group), so names
// the code asks for are checked as soon as the code lands.
std::set<std::string> literalsInSources(const std::regex& pattern)
{
    // The pattern must have a capture group, because only group 1 is kept. The files are searched
    // as plain text, so a matching literal inside a comment counts too.
    std::set<std::string> found;
    for (const char* dir : {"app", "board", "scene", "screens", "platform"}) {
        fs::path base = kRoot / dir;
        std::error_code ec;
        // A source folder that does not exist is skipped without a failure, so the scan works with
        // whichever of these folders are there.
        if (!fs::is_directory(base, ec)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(base, ec)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string text = readFile(entry.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
                 it != std::sregex_iterator(); ++it)
                found.insert((*it)[1].str());
        }
    }
    return found;
}

// The scan can only add names to the fixed list, never remove one, so a resource in the list stays
// required even when no source mentions it literally.
std::set<std::string> withScanned(const std::vector<std::string>& fixed, const std::regex& pattern)
{
    std::set<std::string> all(fixed.begin(), fixed.end());
    for (const std::string& s : literalsInSources(pattern))
        all.insert(s);
    return all;
}

// The key/value pairs of a plist <dict>, in file order; `problem` names what is malformed.
std::vector<std::pair<std::string, pugi::xml_node>> dictEntries(pugi::xml_node dict, std::string& problem)
{
    // The nodes returned are handles into the caller's document and do not own it, so they may be
    // used only while that document lives. On malformed input the pairs read so far are still
    // returned, which is why callers must look at the problem text as well.
    std::vector<std::pair<std::string, pugi::xml_node>> out;
    for (pugi::xml_node n = dict.first_child(); n; n = n.next_sibling()) {
        // Text between the elements, or a comment, is no entry and must not be mistaken for a
        // missing key.
        if (n.type() != pugi::node_element) continue;
        if (std::string(n.name()) != "key") {
            problem = std::string("a <") + n.name() + "> where a <key> belongs";
            return out;
        }
        pugi::xml_node value = n.next_sibling();
        while (value && value.type() != pugi::node_element)
            value = value.next_sibling();
        if (!value) {
            problem = std::string("key ") + n.text().get() + " has no value";
            return out;
        }
        out.emplace_back(n.text().get(), value);
        // Moving on to the value makes the loop's own step land on the next key; without this the
        // value element itself would be reported as standing where a key belongs.
        n = value;
    }
    return out;
}

// Accepts an <integer> whose text ends right after the number. "12" passes because reading it
// reaches the end of the stream; "12.5", "12 " and an empty text give nothing, and so does a
// number too large for an int.
std::optional<int> integerOf(pugi::xml_node n)
{
    if (std::string(n.name()) != "integer") return std::nullopt;
    std::istringstream in(n.text().get());
    int v = 0;
    if (!(in >> v) || !in.eof()) return std::nullopt;
    return v;
}

// Pixels in the texture, with the origin at a corner and x + w as the first column past the frame:
// x 10 and w 20 cover columns 10 to 29.
struct FrameRect {
    int x, y, w, h;
};

struct Atlas {
    std::string texture;
    int width = 0, height = 0;
    std::map<std::string, FrameRect> frames;
    std::string problem; // empty when the index is well-formed
};

// Reads the index into plain values, so nothing in the result points into the document, which ends
// with this function. Reading goes on after most problems and a later one replaces an earlier one;
// the caller must find the problem empty before trusting the other fields.
Atlas loadAtlas(const fs::path& plist)
{
    Atlas atlas;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(plist.string().c_str());
    if (!parsed) {
        atlas.problem = std::string("not XML: ") + parsed.description();
        return atlas;
    }
    // Asking a missing node for a child gives an empty node in pugixml, so one test covers both a
    // missing <plist> and a missing <dict>.
    pugi::xml_node root = doc.child("plist").child("dict");
    if (!root) {
        atlas.problem = "no <plist><dict> root";
        return atlas;
    }
    // Shared by the size and the frame rectangles. A value that is no integer is recorded as a
    // problem and stored as 0, so the key still counts as present and the later check on the four
    // keys does not hide the real cause.
    auto readRect = [&](pugi::xml_node dict, std::map<std::string, int>& out) {
        for (auto& [k, v] : dictEntries(dict, atlas.problem)) {
            std::optional<int> i = integerOf(v);
            if (!i) atlas.problem = "non-integer " + k;
            out[k] = i.value_or(0);
        }
    };
    for (auto& [key, value] : dictEntries(root, atlas.problem)) {
        if (key == "texture") {
            atlas.texture = value.text().get();
        } else if (key == "size") {
            std::map<std::string, int> s;
            readRect(value, s);
            atlas.width = s["w"];
            atlas.height = s["h"];
        } else if (key == "frames") {
            for (auto& [name, rect] : dictEntries(value, atlas.problem)) {
                std::map<std::string, int> r;
                readRect(rect, r);
                // The count of four together with the four names rules out extra keys: x, y, w, h
                // and a fifth key make a size of 5 and fail. This must come before the r["x"]
                // reads below, because operator[] would insert any missing key as 0.
                if (r.size() != 4 || !r.count("x") || !r.count("y") || !r.count("w") || !r.count("h"))
                    atlas.problem = name + " does not have exactly x, y, w and h";
                if (atlas.frames.count(name)) atlas.problem = name + " is listed twice";
                atlas.frames[name] = {r["x"], r["y"], r["w"], r["h"]};
            }
        }
    }
    // Runs only when nothing has been reported yet, so that a more exact message is not replaced
    // by this general one.
    if (atlas.problem.empty() && (atlas.texture.empty() || atlas.width <= 0 || atlas.height <= 0))
        atlas.problem = "texture or size missing";
    return atlas;
}

// Width and height from a PNG's IHDR chunk.
std::optional<std::pair<int, int>> pngSize(const std::string& png)
{
    // The signature takes 8 bytes, the chunk length 4 and the type 4, so width starts at byte 16
    // and height at byte 20. The test for 24 bytes comes first because it keeps both reads inside
    // the string.
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || png.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    return std::make_pair(static_cast<int>(be(png, 16, 4)), static_cast<int>(be(png, 20, 4)));
}

// Width and height from a JPEG's start-of-frame segment.
std::optional<std::pair<int, int>> jpegSize(const std::string& jpg)
{
    if (jpg.size() < 4 || be(jpg, 0, 2) != 0xFFD8) return std::nullopt;
    size_t at = 2;
    // Walks from segment to segment after the two-byte start marker. The bound covers the furthest
    // byte read below, at + 8, the low byte of the width.
    while (at + 9 < jpg.size()) {
        if (static_cast<unsigned char>(jpg[at]) != 0xFF) return std::nullopt;
        const unsigned marker = static_cast<unsigned char>(jpg[at + 1]);
        const size_t length = be(jpg, at + 2, 2);
        // Markers C0 to CF start a frame except C4, C8 and CC, which have other uses in that
        // range; taking a C4 Huffman table for a frame header would read table bytes as a size.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // After the marker and the length comes one byte of sample precision, then the height at +
        // 5 and the width at + 7. The height is stored first, so the two are swapped here into
        // width and height.
        if (startOfFrame)
            return std::make_pair(static_cast<int>(be(jpg, at + 7, 2)), static_cast<int>(be(jpg, at + 5, 2)));
        // The length counts its own two bytes but not the marker's two. A first segment at byte 2
        // with length 16 therefore leads to the next marker at byte 20.
        at += 2 + length;
    }
    return std::nullopt;
}

// ------------------------------------------------------------------ atlases

TEST(AtlasCheck, EveryFrameTheCodeNamesIsInAllThreeSets)
{
    // Matches only a whole quoted name of lower-case letters, digits and underscores. A name built
    // from parts in the code slips past it, so such names must be written out in kFrameNames.
    const std::set<std::string> names = withScanned(kFrameNames, std::regex(R"rx("([a-z0-9_]+\.png)")rx"));
    for (const ResolutionSet& set : kSets) {
        Atlas atlas = loadAtlas(kRes / set.dir / "images.plist");
        // A malformed index ends the whole test here, since a partly read atlas would give
        // misleading lists of missing frames.
        ASSERT_EQ(atlas.problem, "") << set.dir << "/images.plist";
        std::vector<std::string> missing;
        for (const std::string& n : names)
            if (!atlas.frames.count(n)) missing.push_back(n);
        EXPECT_TRUE(missing.empty()) << set.dir << "/images.plist lacks " << joined(missing);
    }
}

TEST(AtlasCheck, FramesLieInsideTheirTextureApartFromEachOther)
{
    for (const ResolutionSet& set : kSets) {
        Atlas atlas = loadAtlas(kRes / set.dir / "images.plist");
        ASSERT_EQ(atlas.problem, "") << set.dir;
        const fs::path texture = kRes / set.dir / atlas.texture;
        std::optional<std::pair<int, int>> size = pngSize(readFile(texture));
        ASSERT_TRUE(size) << texture << " is not a PNG";
        EXPECT_EQ(size->first, atlas.width) << texture;
        EXPECT_EQ(size->second, atlas.height) << texture;
        EXPECT_LE(std::max(atlas.width, atlas.height), 4096) << texture;
        for (const auto& [name, r] : atlas.frames) {
            EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= atlas.width &&
                        r.y + r.h <= atlas.height)
                << set.dir << " " << name << " (" << r.x << ", " << r.y << ", " << r.w << ", " << r.h
                << ") is not inside the " << atlas.width << " x " << atlas.height << " texture";
        }
        // Two pixels of padding around each frame: no frame reaches into another's margin.
        const int pad = 2;
        // The second iterator starts one past the first, so each pair is compared once and no
        // frame with itself.
        for (auto a = atlas.frames.begin(); a != atlas.frames.end(); ++a) {
            for (auto b = std::next(a); b != atlas.frames.end(); ++b) {
                const FrameRect& p = a->second;
                const FrameRect& q = b->second;
                // Two frames are apart when at least one axis has the gap. With p at x 10 and 20
                // wide, q clears it on the right from x 32 on; at x 31 the gap is one pixel and
                // another side has to separate them.
                const bool apart = p.x + p.w + pad <= q.x || q.x + q.w + pad <= p.x ||
                                   p.y + p.h + pad <= q.y || q.y + q.h + pad <= p.y;
                EXPECT_TRUE(apart) << set.dir << ": " << a->first << " and " << b->first
                                   << " are closer than the padding";
            }
        }
    }
}

TEST(AtlasCheck, EachFrameHasTheSameDesignSizeInEverySet)
{
    // The engine divides pixels by the content scale factor, so a frame must shrink and grow
    // with the set or it would show at a different size on another screen.
    Atlas sd = loadAtlas(kRes / "SD" / "images.plist");
    ASSERT_EQ(sd.problem, "");
    for (const ResolutionSet& set : kSets) {
        Atlas atlas = loadAtlas(kRes / set.dir / "images.plist");
        ASSERT_EQ(atlas.problem, "") << set.dir;
        // The equal count, together with the lookup of each name in SD below, proves that both
        // sets hold the same names; the lookup alone would miss a frame that only SD has.
        EXPECT_EQ(atlas.frames.size(), sd.frames.size()) << set.dir;
        for (const auto& [name, r] : atlas.frames) {
            auto it = sd.frames.find(name);
            if (it == sd.frames.end()) {
                ADD_FAILURE() << name << " is in " << set.dir << " but not in SD";
                continue;
            }
            // The tolerance of one design unit leaves room for rounding to whole pixels. A frame
            // 30 wide in SD may be 62 to 66 pixels wide in HD, where the scale is about 2.13.
            EXPECT_NEAR(r.w / set.scale, it->second.w, 1.0) << set.dir << " " << name << " width";
            EXPECT_NEAR(r.h / set.scale, it->second.h, 1.0) << set.dir << " " << name << " height";
        }
    }
}

// The picture overfills the screen by a fifth each way; soft as it is, it is stored at half that
// size and never drawn more than twice as large.
TEST(AtlasCheck, BackgroundIsAtMostDoubledOnTheLargestScreenOfItsSet)
{
    for (const ResolutionSet& set : kSets) {
        const fs::path path = kRes / set.dir / "background.jpg";
        std::optional<std::pair<int, int>> size = jpegSize(readFile(path));
        ASSERT_TRUE(size) << path << " is not a JPEG";
        // For HD, 1.2 x 768 is 921.6, rounded up to 922, so the picture must be at least 461
        // pixels wide; the height needs 1229, so at least 615.
        EXPECT_GE(2 * size->first, std::ceil(1.2 * set.width)) << path;
        EXPECT_GE(2 * size->second, std::ceil(1.2 * set.height)) << path;
    }
}

// ------------------------------------------------------------------ texts and font

std::map<std::string, std::string> loadStrings(const fs::path& path, std::string& problem)
{
    std::map<std::string, std::string> out;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(path.string().c_str());
    if (!parsed) {
        problem = std::string("not XML: ") + parsed.description();
        return out;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    if (!root) {
        problem = "no <plist><dict> root";
        return out;
    }
    // A repeated key or a wrong element type is reported but the text is still stored, the last
    // one winning, so the caller gets a full table along with the problem.
    for (auto& [key, value] : dictEntries(root, problem)) {
        if (std::string(value.name()) != "string") problem = key + " is not a <string>";
        if (out.count(key)) problem = key + " is listed twice";
        out[key] = value.text().get();
    }
    return out;
}

// Decodes UTF-8, taking the sequence length from the lead byte, and expects well-formed text. E2
// 82 AC starts as 2, becomes 0x82 and ends as 0x20AC. A sequence cut off by the end of the string
// stops there without reading past it.
std::vector<uint32_t> codePoints(const std::string& utf8)
{
    std::vector<uint32_t> out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

// Every language file under res/locales, by its code.
std::map<std::string, std::map<std::string, std::string>> localeFiles()
{
    std::map<std::string, std::map<std::string, std::string>> files;
    for (const auto& entry : fs::directory_iterator(kRes / "locales")) {
        if (entry.path().extension() != ".xml") continue;
        std::string problem;
        files[entry.path().stem().string()] = loadStrings(entry.path(), problem);
        // A failure here is counted against whichever test called this function, and the table is
        // kept so that the test can go on.
        EXPECT_EQ(problem, "") << entry.path();
    }
    return files;
}

TEST(LocaleCheck, EveryTextKeyTheCodeAsksForIsInEveryLanguage)
{
    const std::set<std::string> keys =
        withScanned(kTextKeys, std::regex(R"rx(getString\s*\(\s*"([^"]+)")rx"));
    const auto files = localeFiles();
    ASSERT_GE(files.size(), 8u) << "the eight languages";
    for (const auto& [code, table] : files) {
        std::vector<std::string> missing;
        for (const std::string& key : keys) {
            auto it = table.find(key);
            // An empty text counts as missing, because the key alone would leave nothing to show.
            if (it == table.end() || it->second.empty()) missing.push_back(key);
        }
        EXPECT_TRUE(missing.empty()) << "res/locales/" << code << ".xml lacks (or leaves empty) "
                                     << joined(missing);
    }
    // Every language carries the English keys and no other, so none falls back where another
    // does not.
    const auto& english = files.at("en");
    for (const auto& [code, table] : files) {
        std::vector<std::string> differ;
        for (const auto& [key, text] : english)
            if (!table.count(key)) differ.push_back(key + " (missing)");
        for (const auto& [key, text] : table)
            if (!english.count(key)) differ.push_back(key + " (not in English)");
        EXPECT_TRUE(differ.empty()) << code << ": " << joined(differ);
    }
    // The texts are printed with printf-style formats only where the code formats them itself.
    for (const auto& [lang, table] : files)
        for (const auto& [key, text] : table)
            EXPECT_EQ(text.find('%'), std::string::npos) << lang << " " << key << " holds a '%'";
}

TEST(LocaleCheck, EachLanguagesFontHasAGlyphForEveryCharacterOfItsTexts)
{
    for (const auto& [code, table] : localeFiles()) {
        auto named = table.find("text_font");
        ASSERT_NE(named, table.end()) << code << " names no text_font";
        // The font path in a language file is taken from the folder that contains res, not from
        // res itself or from the language file.
        const fs::path fontPath = kRes.parent_path() / named->second;
        FontGlyphs font(readFile(fontPath));
        ASSERT_TRUE(font.usable()) << code << ": " << fontPath << " has no Unicode cmap";
        std::vector<std::string> missing;
        for (const auto& [key, text] : table) {
            // A spoken text goes to a screen reader and is never drawn.
            if (key == "text_font" || key.rfind("spoken_", 0) == 0) continue;
            for (uint32_t cp : codePoints(text)) {
                if (cp <= 0x20 || font.glyph(cp) != 0) continue;
                std::ostringstream one;
                one << key << " in " << code << " needs U+" << std::hex << std::uppercase << cp;
                missing.push_back(one.str());
            }
        }
        EXPECT_TRUE(missing.empty()) << fontPath << " lacks: " << joined(missing);
    }
    // Level numbers are printed with the game font too.
    FontGlyphs game(readFile(kRes / "fonts" / "AuctionGothic_Bold.ttf"));
    for (char32_t digit = U'0'; digit <= U'9'; ++digit)
        EXPECT_NE(game.glyph(digit), 0u);

    for (const char* name : {"LICENSE-NanumGothic.txt", "LICENSE-NotoSansCJK.txt"}) {
        const std::string licence = readFile(kRes / "fonts" / name);
        EXPECT_NE(licence.find("SIL OPEN FONT LICENSE"), std::string::npos)
            << name << ": a font's licence is missing";
    }
}

// ------------------------------------------------------------------ sounds

struct WaveInfo {
    // The values stay 0 until a chunk supplies them, so a missing format chunk cannot look like a
    // valid one.
    int format = 0, channels = 0, rate = 0, bits = 0;
    size_t dataBytes = 0;
    std::string problem;
};

WaveInfo readWave(const std::string& wav)
{
    WaveInfo info;
    if (wav.size() < 12 || wav.compare(0, 4, "RIFF") != 0 || wav.compare(8, 4, "WAVE") != 0) {
        info.problem = "no RIFF/WAVE header";
        return info;
    }
    // The RIFF size leaves out the first 8 bytes, its own tag and the size field. A mismatch is
    // noted but the chunks are still read, so a more exact problem may replace it.
    if (le(wav, 4, 4) + 8 != wav.size()) info.problem = "RIFF size does not match the file";
    bool haveFormat = false, haveData = false;
    for (size_t at = 12; at + 8 <= wav.size();) {
        const std::string id = wav.substr(at, 4);
        const size_t size = le(wav, at + 4, 4);
        // This check must come before any payload is read, as it is what keeps the fixed offsets
        // below inside the string.
        if (at + 8 + size > wav.size()) {
            info.problem = "chunk " + id + " runs past the end";
            return info;
        }
        // The 16 bytes required reach just past the bit depth at + 22. The byte rate and block
        // size, at + 16 and at + 20, are passed over.
        if (id == "fmt " && size >= 16) {
            info.format = le(wav, at + 8, 2);
            info.channels = le(wav, at + 10, 2);
            info.rate = le(wav, at + 12, 4);
            info.bits = le(wav, at + 22, 2);
            haveFormat = true;
        } else if (id == "data") {
            info.dataBytes = size;
            haveData = true;
        }
        // Chunks are padded to an even length and the pad byte is not in the size: a chunk of 5
        // bytes advances by 8 + 5 + 1 = 14. Without it, the chunk after an odd one would be read
        // one byte too early.
        at += 8 + size + (size & 1);
    }
    if (!haveFormat || !haveData) info.problem = "no fmt or data chunk";
    return info;
}

TEST(SoundCheck, EveryEffectIsA16Bit44kHzPcmWave)
{
    for (const std::string& name : kEffects) {
        const fs::path path = kRes / "sounds" / name;
        const std::string wav = readFile(path);
        WaveInfo w = readWave(wav);
        ASSERT_EQ(w.problem, "") << path;
        EXPECT_EQ(w.format, 1) << path << " is not PCM";
        EXPECT_EQ(w.bits, 16) << path;
        EXPECT_EQ(w.rate, 44100) << path;
        EXPECT_TRUE(w.channels == 1 || w.channels == 2) << path;
        ASSERT_GT(w.dataBytes, 0u) << path << " is empty";
        // A 16-bit sample takes 2 bytes, so the data of a stereo file must be a multiple of 4
        // bytes.
        EXPECT_EQ(w.dataBytes % (2 * w.channels), 0u) << path << " ends inside a sample frame";
        // Bytes divided by bytes per second: 88200 bytes of mono at 44100 Hz last 1 s.
        const double seconds = static_cast<double>(w.dataBytes) / (2.0 * w.channels * w.rate);
        if (name.rfind("grade_", 0) == 0) {
            EXPECT_LT(seconds, 0.3) << path << " (joining tones follow fast)";
        }
        if (name == "blind.wav") {
            EXPECT_NEAR(seconds, 0.3, 0.1) << path << " (it spans the blind's closing)";
        }
    }
    // The start-up sound must be silent: every sample of muted.wav is zero.
    const std::string muted = readFile(kRes / "sounds" / "muted.wav");
    const size_t data = muted.find("data");
    ASSERT_NE(data, std::string::npos);
    // Skips the "data" tag and its four size bytes, which are not zero. The range runs to the end
    // of the file, so a non-zero byte after the samples fails as well.
    EXPECT_TRUE(std::all_of(muted.begin() + data + 8, muted.end(), [](char c) { return c == 0; }));
}

TEST(SoundCheck, MusicIsAnMp3StreamOfAtLeastAMinute)
{
    const fs::path path = kRes / "sounds" / "bgm.mp3";
    const std::string mp3 = readFile(path);
    size_t at = 0;
    if (mp3.compare(0, 3, "ID3") == 0 && mp3.size() >= 10) {
        // Each of the four size bytes holds 7 bits: 00 00 02 01 means 2 x 128 + 1 = 257. The size
        // leaves out the 10-byte tag header, so the audio would start at byte 267.
        const size_t tag =
            (be(mp3, 6, 1) << 21) | (be(mp3, 7, 1) << 14) | (be(mp3, 8, 1) << 7) | be(mp3, 9, 1);
        at = 10 + tag;
    }
    static const int kBitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kRates[4] = {44100, 48000, 32000, 0};
    size_t frames = 0;
    int rate = 0;
    while (at + 4 <= mp3.size()) {
        // Stopping here leaves the position 128 bytes before the end, which is what the check
        // after the loop expects when such a tag is present.
        if (mp3.compare(at, 3, "TAG") == 0 && at + 128 == mp3.size()) break; // a closing ID3v1 tag
        const uint32_t h = be(mp3, at, 4);
        // Compares the sync bits, version and layer and leaves out the lowest bit of the second
        // byte, which only tells whether a checksum follows; so both FF FA and FF FB pass.
        const bool mpeg1Layer3 = (h & 0xFFFE0000u) == 0xFFFA0000u;
        const int bitrate = kBitrates[(h >> 12) & 0xF];
        const int sampleRate = kRates[(h >> 10) & 0x3];
        // This has to end the test at once: a sample rate of 0 would be divided by below, and a
        // wrong header gives no length with which to find the next frame.
        ASSERT_TRUE(mpeg1Layer3 && bitrate && sampleRate)
            << path << ": no MPEG-1 layer III frame sync at byte " << at << " (frame " << frames << ")";
        rate = sampleRate;
        // The frame length in bytes, header included, plus one if the padding bit is set. At 128
        // kbit/s and 44100 Hz the division gives 417, so frames are 417 or 418 bytes long and the
        // next header follows directly.
        at += 144 * bitrate * 1000 / sampleRate + ((h >> 9) & 1);
        ++frames;
    }
    // The last step must land exactly on the end of the audio; a truncated last frame carries the
    // position beyond it, and leftover bytes leave it short.
    EXPECT_EQ(at, mp3.size() - (mp3.size() >= 128 && mp3.compare(mp3.size() - 128, 3, "TAG") == 0 ? 128 : 0))
        << path << " ends inside a frame";
    ASSERT_GT(frames, 0u) << path;
    EXPECT_EQ(rate, 44100) << path;
    // Each MPEG-1 layer III frame holds 1152 samples per channel, whatever its bit rate, so
    // counting frames works for variable bit rates too. At 44100 Hz a minute takes 2297 frames.
    const double seconds = static_cast<double>(frames) * 1152.0 / rate;
    EXPECT_GE(seconds, 60.0) << path << " is too short to loop calmly";
}

} // namespace
