// Line breaking with a measure of one unit per code point, so every expected line can be read
// off the case: where each script may break, what stays together, cut words and the last line.
#include "engine/render/LineBreaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

float codePoints(const std::string& s)
{
    float n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::vector<std::string> wrap(const std::string& text, float width)
{
    return engine::LineBreaker::wrap(text, width, codePoints);
}

using Lines = std::vector<std::string>;

TEST(LineBreakerTest, BreaksWhereEachScriptAllowsAndKeepsWhatBelongsTogether)
{
    struct Case {
        const char* what;
        std::string text;
        float width;
        Lines lines;
    };
    const Case cases[] = {
        {"words, spaces at a break dropped", "one path  through tiles", 10, {"one path", "through", "tiles"}},
        {"a run of numbers stays on one line", "in order: 1, 2, 3...", 14, {"in order:", "1, 2, 3..."}},
        {"Korean breaks between words, not syllables",
         "이전 레벨을 먼저 깨세요",
         7,
         {"이전 레벨을", "먼저 깨세요"}},
        {"a no-break space keeps a number word with its counter",
         "주황은 한\u00a0번",
         5,
         {"주황은", "한\u00a0번"}},
        {"Japanese never starts a line with a closing mark",
         "タイルを通る。次へ",
         6,
         {"タイルを通", "る。次へ"}},
        {"nor ends one with an opening mark", "あいう「えお」", 4, {"あいう", "「えお」"}},
        {"a digit keeps its counter", "あいうえ1回", 5, {"あいう", "え1回"}},
        {"Chinese breaks between characters", "每个格子都要走到", 5, {"每个格子都", "要走到"}},
        // The run is one piece, so the line above gives it a character.
        {"Chinese number runs stay together", "按顺序1、2、3", 6, {"按顺", "序1、2、3"}},
        {"the indent of a paragraph stays", "  ab cd", 10, {"  ab cd"}},
        {"no width: one line", "a b c", 0, {"a b c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrap(c.text, c.width), c.lines) << c.what;
}

TEST(LineBreakerTest, LastLineIsNeverOneWordWhileTheLineAboveCanGiveOne)
{
    // Greedy filling would leave "d" alone.
    EXPECT_EQ(wrap("aaa bbb ccc d", 11), (Lines{"aaa bbb", "ccc d"}));
    // Korean: the orphan "주세요." takes "깨" from above.
    EXPECT_EQ(wrap("이전 레벨을 먼저 깨 주세요.", 12), (Lines{"이전 레벨을 먼저", "깨 주세요."}));
    // A line above with one word cannot give it; a word that would not fit is not moved.
    EXPECT_EQ(wrap("aaaaaaa b", 8), (Lines{"aaaaaaa", "b"}));
    EXPECT_EQ(wrap("aa bbbbbb c", 8), (Lines{"aa", "bbbbbb c"}));
}

TEST(LineBreakerTest, AWordWiderThanTheLineIsCutWithHyphensInsideWordsOnly)
{
    const Lines latin = wrap("Unbreakableword", 6);
    EXPECT_EQ(latin, (Lines{"Unbre-", "akabl-", "eword"}));
    for (const auto& line : latin)
        EXPECT_LE(codePoints(line), 6) << line;
    // Digits and marks are cut without a hyphen, and a line of width 1 still advances.
    EXPECT_EQ(wrap("123456", 4), (Lines{"1234", "56"}));
    EXPECT_EQ(wrap("abc", 1), (Lines{"a", "b", "c"}));
    // A broken UTF-8 sequence still ends.
    EXPECT_FALSE(wrap(std::string("ab\xE3\x81"), 1).empty());
}

} // namespace
