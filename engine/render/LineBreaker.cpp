// Line breaking: libunibreak's break opportunities, the game's tailoring of them, greedy filling
// and the last-line fix.
#include "engine/render/LineBreaker.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <linebreak.h>
#endif

#include <cstdint>
#include <mutex>

namespace engine {
namespace {

// What may follow each byte, in libunibreak's codes (the page's breaker writes the same).
constexpr char kMustBreak = 0;
constexpr char kAllowBreak = 1;
#ifndef __EMSCRIPTEN__
static_assert(kMustBreak == LINEBREAK_MUSTBREAK && kAllowBreak == LINEBREAK_ALLOWBREAK);
#endif

#ifdef __EMSCRIPTEN__
// The browser build asks the page's breaker (the "linebreak" package, loaded before the game)
// and writes libunibreak's codes: 0 must, 1 may, 2 may not break after the byte, 3 inside a
// character. Without the breaker, lines break only after spaces.
// clang-format off
EM_JS(void, page_line_breaks, (const char* text, int length, char* codes), {
    const bytes = HEAPU8.subarray(text, text + length);
    const ends = []; // per UTF-16 unit index where a code point ends: the index of its last byte
    let s = "";
    for (let i = 0; i < length;) {
        const c = bytes[i];
        let n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (i + n > length) n = length - i;
        let v = n == 1 ? c : c & (0x3F >> (n - 1));
        for (let k = 1; k < n; ++k)
            v = (v << 6) | (bytes[i + k] & 0x3F);
        for (let k = 0; k < n - 1; ++k)
            HEAP8[codes + i + k] = 3;
        HEAP8[codes + i + n - 1] = 2;
        const piece = String.fromCodePoint(v > 0x10FFFF ? 0xFFFD : v);
        s += piece;
        ends[s.length] = i + n - 1;
        i += n;
    }
    const Breaker = globalThis.MirrowendLineBreaker;
    if (!Breaker) {
        if (!Module.noLineBreaker) console.error("mirrowend: the page has no line breaker");
        Module.noLineBreaker = true;
        for (let i = 0; i + 1 < length; ++i)
            if (bytes[i] == 32 && bytes[i + 1] != 32) HEAP8[codes + i] = 1;
    } else {
        const breaker = new Breaker(s);
        for (let b = breaker.nextBreak(); b; b = breaker.nextBreak())
            if (ends[b.position] != undefined) HEAP8[codes + ends[b.position]] = b.required ? 0 : 1;
    }
    if (length > 0) HEAP8[codes + length - 1] = 0;
});
// clang-format on
#endif

struct CodePoint {
    uint32_t value;
    size_t begin;
    size_t end;
};

std::vector<CodePoint> decode(const std::string& s)
{
    std::vector<CodePoint> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (i + n > s.size()) n = s.size() - i;
        uint32_t v = n == 1 ? c : c & (0x3F >> (n - 1));
        for (size_t k = 1; k < n; ++k)
            v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back({v, i, i + n});
        i += n;
    }
    return out;
}

bool isHangul(uint32_t c)
{
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

bool isDigit(uint32_t c)
{
    return c >= '0' && c <= '9';
}

// Letters of the scripts that hyphenate when a word is cut (Latin, Greek, Cyrillic).
bool isAlphabetic(uint32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x52F);
}

bool isSpace(char c)
{
    return c == ' ';
}

// The text without the spaces at its end (ASCII and ideographic), which vanish at a break.
std::string trimEnd(std::string s)
{
    while (true) {
        if (!s.empty() && isSpace(s.back())) {
            s.pop_back();
        } else if (s.size() >= 3 && s.compare(s.size() - 3, 3, "\xE3\x80\x80") == 0) {
            s.resize(s.size() - 3);
        } else {
            return s;
        }
    }
}

// A break between two code points: none, allowed, or forced (a line separator in the text).
enum class Break { None, Allowed, Forced };

// libunibreak's opportunities after each code point, with the game's tailoring applied.
std::vector<Break> breakOpportunities(const std::string& text, const std::vector<CodePoint>& cps)
{
    std::vector<char> brks(text.size());
#ifdef __EMSCRIPTEN__
    page_line_breaks(text.data(), static_cast<int>(text.size()), brks.data());
#else
    static std::once_flag once;
    std::call_once(once, init_linebreak);
    set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(text.data()), text.size(), nullptr, brks.data());
#endif

    std::vector<Break> out(cps.size(), Break::None);
    for (size_t k = 0; k + 1 < cps.size(); ++k) {
        const char b = brks[cps[k].end - 1];
        if (b == kMustBreak) {
            out[k] = Break::Forced;
            continue;
        }
        if (b != kAllowBreak) continue;
        const uint32_t before = cps[k].value, after = cps[k + 1].value;
        // Korean is written with spaces between words and breaks only there.
        if (isHangul(before) && isHangul(after)) continue;
        // A digit and what is counted with it ("3回", "3번").
        if (isDigit(before) && after >= 0x2E80) continue;
        // A run of numbers, "1, 2, 3" or "1、2、3", stays together.
        if (isDigit(after)) {
            size_t j = k;
            while (j > 0 && cps[j].value == ' ')
                --j;
            const uint32_t sep = cps[j].value;
            if ((sep == ',' || sep == 0x3001 || sep == 0xFF0C) && j > 0 && isDigit(cps[j - 1].value))
                continue;
        }
        out[k] = Break::Allowed;
    }
    return out;
}

struct Line {
    std::vector<std::string> pieces; // the unbreakable pieces, each with its trailing spaces
    bool endsForced = false;         // a forced break follows
    std::string text() const
    {
        std::string s;
        for (const auto& p : pieces)
            s += p;
        return trimEnd(s);
    }
};

} // namespace

std::vector<std::string> LineBreaker::wrap(const std::string& paragraph, float maxWidth,
                                           const Measure& measure)
{
    if (maxWidth <= 0 || paragraph.empty()) return {paragraph};
    const std::vector<CodePoint> cps = decode(paragraph);
    const std::vector<Break> breaks = breakOpportunities(paragraph, cps);
    auto fits = [&](const std::string& s) { return measure(trimEnd(s)) <= maxWidth; };

    // The unbreakable pieces; leading spaces join the first word as its indent.
    struct Piece {
        std::string text;
        Break after;
    };
    std::vector<Piece> pieces;
    size_t start = 0;
    for (size_t k = 0; k < cps.size(); ++k) {
        if (k + 1 < cps.size() && breaks[k] == Break::None) continue;
        std::string text = paragraph.substr(cps[start].begin, cps[k].end - cps[start].begin);
        const Break after = k + 1 < cps.size() ? breaks[k] : Break::Forced;
        if (pieces.size() == 1 && trimEnd(pieces[0].text).empty() && pieces[0].after == Break::Allowed)
            pieces[0] = {pieces[0].text + text, after};
        else
            pieces.push_back({std::move(text), after});
        start = k + 1;
    }

    std::vector<Line> lines(1);
    // A piece wider than a line alone is cut between code points, hyphenated within a word.
    auto cutPiece = [&](const std::string& piece) {
        const std::vector<CodePoint> inner = decode(piece);
        std::string chunk;
        for (size_t i = 0; i < inner.size(); ++i) {
            const std::string cp = piece.substr(inner[i].begin, inner[i].end - inner[i].begin);
            if (!chunk.empty() && !fits(chunk + cp)) {
                std::vector<CodePoint> kept = decode(chunk);
                std::string carry;
                const bool inWord = isAlphabetic(kept.back().value) && isAlphabetic(inner[i].value);
                // The hyphen must fit too: letters move to the next line until it does.
                while (inWord && kept.size() > 1 && !fits(chunk + "-")) {
                    carry = chunk.substr(kept.back().begin) + carry;
                    chunk.resize(kept.back().begin);
                    kept.pop_back();
                }
                if (inWord && isAlphabetic(kept.back().value) && fits(chunk + "-")) chunk += "-";
                lines.back().pieces.push_back(chunk);
                lines.emplace_back();
                chunk = carry;
            }
            chunk += cp;
        }
        lines.back().pieces.push_back(chunk);
    };

    for (size_t p = 0; p < pieces.size(); ++p) {
        Line& line = lines.back();
        std::string joined;
        for (const auto& q : line.pieces)
            joined += q;
        if (line.pieces.empty() ? fits(pieces[p].text) : fits(joined + pieces[p].text)) {
            line.pieces.push_back(pieces[p].text);
        } else {
            if (!line.pieces.empty()) lines.emplace_back();
            if (fits(pieces[p].text))
                lines.back().pieces.push_back(pieces[p].text);
            else
                cutPiece(pieces[p].text);
        }
        if (pieces[p].after == Break::Forced && p + 1 < pieces.size()) {
            lines.back().endsForced = true;
            lines.emplace_back();
        }
    }

    // One word alone on the last line takes the last word of the line above, when it fits.
    if (lines.size() >= 2) {
        Line& last = lines.back();
        Line& above = lines[lines.size() - 2];
        if (last.pieces.size() == 1 && above.pieces.size() >= 2 && !above.endsForced) {
            const std::string moved = above.pieces.back();
            if (fits(moved + last.pieces.front())) {
                above.pieces.pop_back();
                last.pieces.insert(last.pieces.begin(), moved);
            }
        }
    }

    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const auto& line : lines)
        out.push_back(line.text());
    return out;
}

} // namespace engine
