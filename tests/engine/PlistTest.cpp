// The property-list reader and writer: good documents of every kind, malformed ones with their
// reasons, and trees written and read back unchanged.
#include "engine/io/Plist.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

using engine::readPlist;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine::writePlist;

namespace {

// A compact text of a value tree, so that whole trees compare in one expectation.
std::string dump(const Value& v)
{
    // Each kind has a spelling of its own, so an integer 1, a real 1 and a string 1 come out as 1,
    // r1 and "1". Two trees of the same shape but different types therefore never compare equal by
    // accident.
    switch (v.getType()) {
    case Value::Type::Null:
        return "null";
    case Value::Type::Bool:
        return v.asBool() ? "true" : "false";
    case Value::Type::Integer:
        return std::to_string(v.asInt());
    case Value::Type::Float: {
        char buf[64];
        // Without a precision to_chars writes the shortest text that reads back as the same
        // double, so equal texts mean equal values, and even -0 keeps its sign. The form needs far
        // fewer than 64 characters.
        auto r = std::to_chars(buf, buf + sizeof buf, v.asDouble());
        return std::string("r").append(buf, r.ptr);
    }
    case Value::Type::String:
        return std::string("\"").append(v.asString()).append("\"");
    case Value::Type::Vector: {
        std::string s = "[";
        // The opening bracket alone makes a size of 1, so only the items after the first get a
        // comma. The map below uses the same test.
        for (const Value& item : v.asVector())
            s.append(s.size() > 1 ? "," : "").append(dump(item));
        return s.append("]");
    }
    case Value::Type::Map: {
        std::string s = "{";
        // Entries come in the map's own order, not the document's, which is why the expected texts
        // list b before d although the file has d first.
        for (const auto& [k, item] : v.asMap())
            s.append(s.size() > 1 ? "," : "").append(k).append(":").append(dump(item));
        return s.append("}");
    }
    }
    // Reached only by a type outside the enumeration, since every case above returns.
    return "?";
}

const char* kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

// The document is a std::string because the UTF-16 case is full of zero bytes, at which a plain C
// string would end.
struct GoodCase {
    const char* what;
    std::string xml;
    const char* expected;
};

TEST(PlistRead, GoodDocumentsReadAsTheirTrees)
{
    // The integer 9007199254740993 is 2 to the 53rd plus 1, which a double cannot hold, so reading
    // integers by way of a double would show. The UTF-16 text states its length: a two-byte mark
    // and 19 characters of two bytes make 40.
    const GoodCase cases[] = {
        {"every scalar kind under the published header",
         std::string(kHeader) +
             "<plist version=\"1.0\">\n<dict>\n\t<key>i</key>\t<integer>-42</integer>\n"
             "\t<key>r</key><real>2.5</real>\n\t<key>s</key><string>a &amp; b &lt;c&gt;</string>\n"
             "\t<key>t</key><true/>\n\t<key>f</key><false/>\n</dict>\n</plist>\n",
         "{f:false,i:-42,r:r2.5,s:\"a & b <c>\",t:true}"},
        {"nested and empty containers",
         "<plist><dict><key>a</key><array><array/><dict/><integer>1</integer>"
         "<dict><key>x</key><array><string>deep</string></array></dict></array></dict></plist>",
         "{a:[[],{},1,{x:[\"deep\"]}]}"},
        {"a bare value without <plist>", "<array><true/><false/></array>", "[true,false]"},
        {"date and data read as their text",
         "<dict><key>d</key><date> 2024-05-01T10:00:00Z "
         "</date><key>b</key><data>\n\taGVs\n\tbG8=\n</data></dict>",
         "{b:\"aGVsbG8=\",d:\"2024-05-01T10:00:00Z\"}"},
        {"text keeps its spaces, whitespace-only and empty text included",
         "<array><string>  two  </string><string> </string><string/><string></string></array>",
         "[\"  two  \",\" \",\"\",\"\"]"},
        {"CDATA and entities", "<string><![CDATA[<b>]]> &#x41;&quot;</string>", "\"<b> A\"\""},
        {"numbers with signs, spaces and exponents",
         "<array><integer> +7 </integer><integer>-0</integer><real>1e3</real><real>-.5</real>"
         "<integer>9007199254740993</integer></array>",
         "[7,0,r1000,r-0.5,9007199254740993]"},
        {"Hangul text and keys", "<dict><key>제목</key><string>거울 길</string></dict>",
         "{제목:\"거울 길\"}"},
        {"a repeated key keeps its last value",
         "<dict><key>k</key><integer>1</integer><key>k</key><integer>2</integer></dict>", "{k:2}"},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF<plist><string>미로</string></plist>", "\"미로\""},
        {"UTF-16 with its byte-order mark",
         std::string("\xFF\xFE\x3C\x00\x73\x00\x74\x00\x72\x00\x69\x00\x6E\x00\x67\x00\x3E\x00\xF8\xBB\x6B"
                     "\x00\x3C\x00\x2F\x00\x73\x00\x74\x00\x72\x00\x69\x00\x6E\x00\x67\x00\x3E\x00",
                     40),
         "\"미k\""},
        {"comments and processing instructions are skipped",
         "<!-- settings --><plist><!-- one --><dict><?pi x?><key>a</key><!-- two --><true/></dict></plist>",
         "{a:true}"},
    };
    for (const auto& c : cases) {
        // Starts with text in it so that the check for "" proves the reader clears the string on
        // success.
        std::string error = "untouched";
        Value v = readPlist(c.xml, &error);
        EXPECT_EQ(dump(v), c.expected) << c.what;
        EXPECT_EQ(error, "") << c.what;
    }
}

struct BadCase {
    const char* what;
    std::string xml;
    const char* reason; // a part of the error text
};

TEST(PlistRead, MalformedDocumentsGiveNullAndAReason)
{
    // Every tag is closed, so the document is well-formed and only its depth of 300 can be the
    // reason for refusing it.
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += "<array>";
    for (int i = 0; i < 300; ++i)
        deep += "</array>";
    // Numbers fail in two ways: text that is no number, and a good number that does not fit. The
    // integer of twenty nines lies above the 64-bit maximum of about 9.2e18, and 1e999 above the
    // largest double, about 1.8e308.
    const BadCase cases[] = {
        {"empty text", "", "no root element"},
        {"only spaces", " \n ", "no root element"},
        {"truncated", "<plist><dict><key>a</key><integer>1</integer>", "not well-formed XML"},
        {"mismatched tags", "<plist><dict></array></plist>", "not well-formed XML"},
        {"no value", "<plist version=\"1.0\"> </plist>", "<plist> holds no value"},
        {"two values", "<plist><dict/><dict/></plist>", "more than one value"},
        {"two roots", "<dict/><dict/>", "more than one root element"},
        {"text after the root", "<dict/>junk", "text outside the root element"},
        {"text before the root", "junk<dict/>", "text outside the root element"},
        {"key without value", "<dict><key>lonely</key></dict>", "the key \"lonely\" has no value"},
        {"key followed by key", "<dict><key>a</key><key>b</key><true/></dict>", "the key \"a\" has no value"},
        {"value without key", "<dict><integer>1</integer></dict>", "<integer> where a <key> belongs"},
        {"letters in an integer", "<integer>12abc</integer>", "not a whole number"},
        {"empty integer", "<integer/>", "not a whole number"},
        {"fraction in an integer", "<integer>1.5</integer>", "not a whole number"},
        {"integer too large", "<integer>99999999999999999999</integer>", "out of range"},
        {"two points in a real", "<real>1.2.3</real>", "not a number"},
        {"empty real", "<real> </real>", "not a number"},
        {"real too large", "<real>1e999</real>", "out of range"},
        {"element inside text", "<string>a<b/></string>", "<string> holds the element <b>"},
        {"element inside a key", "<dict><key><i/></key><true/></dict>", "<key> holds the element <i>"},
        {"unknown element", "<dict><key>c</key><colour>red</colour></dict>", "unknown element <colour>"},
        {"text inside an array", "<array>junk<true/></array>", "text directly inside <array>"},
        {"text inside a dict", "<dict>junk</dict>", "text directly inside <dict>"},
        {"text inside true", "<true>yes</true>", "<true> holds text"},
        {"nesting beyond reason", deep, "nested too deeply"},
    };
    for (const auto& c : cases) {
        std::string error;
        Value v = readPlist(c.xml, &error);
        // One fault anywhere costs the whole tree: the answer is null, never the part read so far.
        EXPECT_TRUE(v.isNull()) << c.what << ": read as " << dump(v);
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": error was \"" << error << "\"";
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": the reason must fit one log line";
    }
    // Without an error string the reader still just answers null.
    EXPECT_TRUE(readPlist("<integer>x</integer>", nullptr).isNull());
}

TEST(PlistRead, ErrorsNameTheLine)
{
    std::string error;
    readPlist("<plist>\n<dict>\n<key>a</key>\n<integer>oops</integer>\n</dict>\n</plist>\n", &error);
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with the line number. The faulty integer is on the fourth line.
    EXPECT_EQ(error.rfind("line 4: ", 0), 0u) << error;
    readPlist("<plist>\n<dict>\n<key>a</key>\n</plist>\n", &error);
    EXPECT_EQ(error.rfind("line 4: not well-formed XML", 0), 0u) << error;
}

TEST(PlistWrite, TreesReadBackUnchanged)
{
    ValueMap nested{
        {"list", ValueVector{Value(1), Value("two"), Value(3.5), Value(false), Value(ValueMap{})}},
        {"empty list", ValueVector{}}};
    // Values that a careless writer would lose: markup and "]]>" need escaping, an XML reader
    // turns a bare carriage return into a line feed, and spaces at the ends or alone are easily
    // trimmed. The numbers sit at the edges of their types, and a third needs all its digits.
    ValueMap map{
        {"markup", Value("<tag attr=\"v\"> & 'q' ]]>")},
        {"lines", Value("a\r\nb\nc\rd\te")},
        {"spaces", Value("  padded  ")},
        {"only spaces", Value("   ")},
        {"empty", Value("")},
        {"hangul", Value("미로 끝")},
        {"", Value("empty key")},
        {"key <&> with markup", Value(true)},
        {"int max", Value(std::numeric_limits<long long>::max())},
        {"int min", Value(std::numeric_limits<long long>::min())},
        {"third", Value(1.0 / 3.0)},
        {"tiny", Value(1e-300)},
        {"huge", Value(-1.7e308)},
        {"negative zero", Value(-0.0)},
        {"infinity", Value(std::numeric_limits<double>::infinity())},
        {"nested", Value(nested)},
    };
    std::string text = writePlist(map);
    std::string error;
    Value back = readPlist(text, &error);
    EXPECT_EQ(error, "");
    // Comparing the dumps is stricter than comparing numbers: -0.0 equals 0.0 as a double, but r-0
    // and r0 differ as texts.
    EXPECT_EQ(dump(back), dump(Value(map)));
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    EXPECT_NE(text.find("<plist version=\"1.0\">"), std::string::npos);
}

TEST(PlistWrite, NullValuesAreLeftOut)
{
    // In a map the null takes its key with it; in an array it takes its place, so the 1 moves from
    // index 1 to index 0.
    ValueMap map{{"gone", Value()}, {"kept", Value(ValueVector{Value(), Value(1)})}};
    std::string error;
    EXPECT_EQ(dump(readPlist(writePlist(map), &error)), "{kept:[1]}") << error;
    // A map with nothing in it still has to give a document with a root value, not an empty plist,
    // which the reader refuses.
    EXPECT_EQ(dump(readPlist(writePlist({}), &error)), "{}") << error;
}

TEST(PlistWrite, NotANumberStaysNotANumber)
{
    std::string error;
    Value back = readPlist(writePlist({{"n", Value(std::nan(""))}}), &error);
    // NaN is unequal even to itself, so the value is tested with isnan, and the type is checked
    // separately.
    EXPECT_TRUE(std::isnan(back["n"].asDouble())) << error;
    EXPECT_EQ(back["n"].getType(), Value::Type::Float);
}

// Whether the bytes are UTF-8 that an XML 1.0 reader accepts as character data.
bool isXmlUtf8(const std::string& s)
{
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The first byte tells the length. The bytes 80 to BF only continue a character, C0 and C1
        // could begin only over-long forms, and F5 upwards would lie beyond U+10FFFF, so all of
        // these give 0.
        size_t len = c < 0x80                ? 1
                     : c >= 0xC2 && c < 0xE0 ? 2
                     : c >= 0xE0 && c < 0xF0 ? 3
                     : c >= 0xF0 && c < 0xF5 ? 4
                                             : 0;
        // Checked before the inner loop, which reads the continuation bytes without looking at the
        // end of the string again.
        if (len == 0 || i + len > s.size()) return false;
        // The shifted mask keeps the payload bits of the first byte: 1F, 0F and 07 for lengths 2,
        // 3 and 4. For C3 A9 that is 3, and 3 * 64 + 0x29 gives E9, the é.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (size_t k = 1; k < len; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Catches what the first byte alone cannot: E0 80 AF decodes to 2F, a slash in three
        // bytes, and F4 90 80 80 to 110000, just past the last code point.
        if ((len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF) return false;
        // Surrogates and these two code points can be spelt in bytes, but XML 1.0 does not allow
        // them as characters.
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF) return false;
        if (cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r') return false;
        i += len;
    }
    return true;
}

TEST(PlistWrite, OnlyWellFormedUtf8IsWritten)
{
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string in, out;
    };
    // Each offending byte becomes one replacement character, so C0 AF gives two and ED A0 80
    // three. Some literals are split because a hex escape takes every hex digit after it: \xFE
    // directly before b, or \x01 before end, would read as another number.
    const Case cases[] = {
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"}, // kept
        {"a\xFF\xFE"
         "b",
         "a" + fffd + fffd + "b"},                                // bytes that begin nothing
        {"\xC3", fffd},                                           // cut short
        {"\xC0\xAF", fffd + fffd},                                // an over-long '/'
        {"\xED\xA0\x80", fffd + fffd + fffd},                     // a lone surrogate, as &#xD800; reads
        {std::string("bell\x01") + "end", "bell" + fffd + "end"}, // a control XML forbids
        {"\xEF\xBF\xBE", fffd + fffd + fffd},                     // U+FFFE
    };
    for (const Case& c : cases) {
        // The text serves as key and as value, since both have to be mended.
        std::string text = writePlist({{c.in, Value(c.in)}});
        // The written bytes are examined directly, before the reader sees them; a forgiving reader
        // could hide bad output.
        EXPECT_TRUE(isXmlUtf8(text)) << c.in;
        std::string error;
        Value back = readPlist(text, &error);
        // Both assertions are fatal because the lines after them take the first entry of the map.
        ASSERT_EQ(back.getType(), Value::Type::Map) << error;
        ASSERT_EQ(back.asMap().size(), 1u);
        EXPECT_EQ(back.asMap().begin()->first, c.out) << "key of " << c.in;
        EXPECT_EQ(back.asMap().begin()->second.asString(), c.out) << "value of " << c.in;
    }
    // Keys that become the same, or sort elsewhere, once mended: the written file reads back to
    // itself, so that writing it again changes nothing.
    std::string once = writePlist({{"OPTION\xFFMUSIC", Value(true)},
                                   {"OPTION_SOUND", Value(false)},
                                   {"a\xFE", Value(1)},
                                   {"a\xFF", Value(2)}});
    Value reread = readPlist(once, nullptr);
    ASSERT_EQ(reread.getType(), Value::Type::Map);
    // Equality needs the first writing to have merged the two keys that became one and to have
    // placed the mended keys in their final order.
    EXPECT_EQ(writePlist(reread.asMap()), once);
    EXPECT_EQ(reread["a" + fffd].asInt(), 2) << "the last of the keys that became one";
    // A lone surrogate written as a character reference in a damaged file, carried through.
    Value damaged = readPlist("<plist><dict><key>k</key><string>&#xD800;x</string></dict></plist>", nullptr);
    // The reader accepts the reference to a surrogate, so mending it falls to the writer, whose
    // output must still be characters that XML allows.
    ASSERT_EQ(damaged.getType(), Value::Type::Map);
    EXPECT_TRUE(isXmlUtf8(writePlist(damaged.asMap())));
}

} // namespace
