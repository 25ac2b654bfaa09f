// Property lists on pugixml. Reading is strict about what a value may look like (a number that
// does not parse is an error, not a zero) so that a damaged file is reported, never half-read.
#include "engine/io/Plist.h"

#include "engine/core/RealText.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>

namespace engine {
namespace {

// Deeper trees than this are not a settings file or an atlas, and would only risk the stack.
constexpr int kMaxDepth = 200;

class Reader {
  public:
    explicit Reader(const std::string& text) : text_(text) {}

    bool read(const pugi::xml_node& node, int depth, Value& out)
    {
        if (depth > kMaxDepth) return fail(node, "values are nested too deeply");
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0) return readDict(node, depth, out);
        if (std::strcmp(name, "array") == 0) return readArray(node, depth, out);
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
            std::strcmp(name, "data") == 0) {
            std::string s;
            if (!textOf(node, s)) return false;
            if (std::strcmp(name, "data") == 0) { // base64, whose line breaks and indents carry nothing
                std::erase_if(s, [](unsigned char c) { return isSpace(c); });
            } else if (std::strcmp(name, "date") == 0) {
                s = trim(s);
            }
            out = Value(std::move(s));
            return true;
        }
        if (std::strcmp(name, "integer") == 0) return readInteger(node, out);
        if (std::strcmp(name, "real") == 0) return readReal(node, out);
        if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            std::string s;
            if (!textOf(node, s)) return false;
            if (!trim(s).empty()) return fail(node, std::string("<") + name + "> holds text");
            out = Value(name[0] == 't');
            return true;
        }
        return fail(node, std::string("unknown element <") + name + ">");
    }

    // The root: a <plist> holding exactly one value, or a value element standing alone.
    bool readDocument(const pugi::xml_document& doc, Value& out)
    {
        pugi::xml_node root;
        for (pugi::xml_node child : doc.children()) {
            if (child.type() == pugi::node_element) {
                if (root) return fail(child, "more than one root element");
                root = child;
            } else if (isText(child) && !trim(child.value()).empty()) {
                return fail(child, "text outside the root element");
            }
        }
        if (!root) return fail(doc, "no root element");
        if (std::strcmp(root.name(), "plist") != 0) return read(root, 0, out);
        pugi::xml_node value;
        for (pugi::xml_node child : root.children()) {
            if (child.type() == pugi::node_element) {
                if (value) return fail(child, "<plist> holds more than one value");
                value = child;
            } else if (isText(child) && !trim(child.value()).empty()) {
                return fail(child, "text directly inside <plist>");
            }
        }
        if (!value) return fail(root, "<plist> holds no value");
        return read(value, 1, out);
    }

    const std::string& error() const { return error_; }

    static bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    static std::string trim(const std::string& s)
    {
        size_t b = 0, e = s.size();
        while (b < e && isSpace(static_cast<unsigned char>(s[b])))
            ++b;
        while (e > b && isSpace(static_cast<unsigned char>(s[e - 1])))
            --e;
        return s.substr(b, e - b);
    }

    std::string lineOf(ptrdiff_t offset) const
    {
        if (offset < 0) return "";
        size_t end = std::min(static_cast<size_t>(offset), text_.size());
        long line = 1 + std::count(text_.begin(), text_.begin() + static_cast<ptrdiff_t>(end), '\n');
        return "line " + std::to_string(line) + ": ";
    }

  private:
    static bool isText(const pugi::xml_node& n)
    {
        return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
    }

    bool fail(const pugi::xml_node& node, const std::string& why)
    {
        error_ = lineOf(node.offset_debug()) + why;
        return false;
    }

    // The element's text; an element inside a text value is an error.
    bool textOf(const pugi::xml_node& node, std::string& out)
    {
        out.clear();
        for (pugi::xml_node child : node.children()) {
            if (isText(child)) {
                out += child.value();
            } else if (child.type() == pugi::node_element) {
                return fail(child,
                            std::string("<") + node.name() + "> holds the element <" + child.name() + ">");
            }
        }
        return true;
    }

    bool checkNoText(const pugi::xml_node& node)
    {
        for (pugi::xml_node child : node.children())
            if (isText(child) && !trim(child.value()).empty())
                return fail(child, std::string("text directly inside <") + node.name() + ">");
        return true;
    }

    bool readDict(const pugi::xml_node& node, int depth, Value& out)
    {
        if (!checkNoText(node)) return false;
        ValueMap map;
        pugi::xml_node child = node.first_child();
        auto nextElement = [](pugi::xml_node n) {
            while (n && n.type() != pugi::node_element)
                n = n.next_sibling();
            return n;
        };
        for (child = nextElement(child); child; child = nextElement(child.next_sibling())) {
            if (std::strcmp(child.name(), "key") != 0)
                return fail(child, std::string("<dict> holds <") + child.name() + "> where a <key> belongs");
            std::string key;
            if (!textOf(child, key)) return false;
            pugi::xml_node valueNode = nextElement(child.next_sibling());
            if (!valueNode) return fail(child, "the key \"" + key + "\" has no value");
            if (std::strcmp(valueNode.name(), "key") == 0)
                return fail(valueNode, "the key \"" + key + "\" has no value");
            Value v;
            if (!read(valueNode, depth + 1, v)) return false;
            // A repeated key keeps its last value, as a dictionary written twice would.
            map[key] = std::move(v);
            child = valueNode;
        }
        out = Value(std::move(map));
        return true;
    }

    bool readArray(const pugi::xml_node& node, int depth, Value& out)
    {
        if (!checkNoText(node)) return false;
        ValueVector items;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            Value v;
            if (!read(child, depth + 1, v)) return false;
            items.push_back(std::move(v));
        }
        out = Value(std::move(items));
        return true;
    }

    bool readInteger(const pugi::xml_node& node, Value& out)
    {
        std::string s;
        if (!textOf(node, s)) return false;
        s = trim(s);
        const char* b = s.data();
        const char* e = b + s.size();
        if (b != e && *b == '+') ++b;
        long long v = 0;
        auto [p, ec] = std::from_chars(b, e, v);
        if (ec == std::errc::result_out_of_range) return fail(node, "the integer " + s + " is out of range");
        if (ec != std::errc() || p != e || s.empty())
            return fail(node, "<integer> holds \"" + s + "\", not a whole number");
        out = Value(v);
        return true;
    }

    bool readReal(const pugi::xml_node& node, Value& out)
    {
        std::string s;
        if (!textOf(node, s)) return false;
        s = trim(s);
        const char* b = s.data();
        const char* e = b + s.size();
        if (b != e && *b == '+') ++b;
        double v = 0;
        auto [p, ec] = engine::readReal(b, e, v);
        if (ec == std::errc::result_out_of_range) return fail(node, "the real " + s + " is out of range");
        if (ec != std::errc() || p != e || s.empty())
            return fail(node, "<real> holds \"" + s + "\", not a number");
        out = Value(v);
        return true;
    }

    const std::string& text_;
    std::string error_;
};

// The text as well-formed XML 1.0 content in UTF-8: each byte that does not begin a valid
// sequence, each encoded surrogate and each character XML forbids (controls other than tab,
// line feed and carriage return; U+FFFE, U+FFFF) becomes U+FFFD. A damaged file read in may
// carry any of these; a file written out must be one that every XML reader accepts.
std::string wellFormedText(const std::string& in)
{
    static const char kReplacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(in.size());
    const auto* b = reinterpret_cast<const unsigned char*>(in.data());
    const size_t n = in.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = b[i];
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = len != 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            ok = (b[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (b[i + k] & 0x3F);
        }
        static const char32_t kMinOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
        ok = ok && cp >= kMinOfLength[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF) &&
             !(cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r') && cp != 0xFFFE && cp != 0xFFFF;
        if (ok) {
            out.append(in, i, len);
            i += len;
        } else {
            out += kReplacement;
            ++i;
        }
    }
    return out;
}

void writeValue(pugi::xml_node parent, const Value& v);

void writeMap(pugi::xml_node parent, const ValueMap& map)
{
    // Keys as they will read back, in that order; two keys that only differed in bytes that are
    // replaced become one, and the last of them stands, as a file with a repeated key reads.
    std::map<std::string, const Value*> written;
    for (const auto& [key, value] : map)
        if (!value.isNull()) written[wellFormedText(key)] = &value;
    pugi::xml_node dict = parent.append_child("dict");
    for (const auto& [key, value] : written) {
        dict.append_child("key").append_child(pugi::node_pcdata).set_value(key.c_str());
        writeValue(dict, *value);
    }
}

void writeValue(pugi::xml_node parent, const Value& v)
{
    switch (v.getType()) {
    case Value::Type::Null:
        return;
    case Value::Type::Bool:
        parent.append_child(v.asBool() ? "true" : "false");
        return;
    case Value::Type::Integer:
        parent.append_child("integer")
            .append_child(pugi::node_pcdata)
            .set_value(std::to_string(v.asInt()).c_str());
        return;
    case Value::Type::Float: {
        // The shortest text that reads back to the same double.
        parent.append_child("real")
            .append_child(pugi::node_pcdata)
            .set_value(shortestText(v.asDouble()).c_str());
        return;
    }
    case Value::Type::String: {
        pugi::xml_node s = parent.append_child("string");
        std::string text = wellFormedText(v.asString());
        if (!text.empty()) s.append_child(pugi::node_pcdata).set_value(text.c_str());
        return;
    }
    case Value::Type::Vector: {
        pugi::xml_node array = parent.append_child("array");
        for (const Value& item : v.asVector())
            writeValue(array, item);
        return;
    }
    case Value::Type::Map:
        writeMap(parent, v.asMap());
        return;
    }
}

} // namespace

Value readPlist(const std::string& xmlText, std::string* error)
{
    Reader reader(xmlText);
    pugi::xml_document doc;
    // A text of only spaces is still text: keep whitespace that is an element's only content.
    // As a fragment, text outside the root element is kept, so that trailing junk is seen. The
    // encoding follows a byte-order mark, so a file saved as UTF-16 by an editor still reads.
    pugi::xml_parse_result parsed = doc.load_buffer(
        xmlText.data(), xmlText.size(),
        pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment, pugi::encoding_auto);
    if (!parsed) {
        if (error)
            *error = reader.lineOf(parsed.offset) + "not well-formed XML (" + parsed.description() + ")";
        return {};
    }
    Value out;
    if (!reader.readDocument(doc, out)) {
        if (error) *error = reader.error();
        return {};
    }
    if (error) error->clear();
    return out;
}

std::string writePlist(const ValueMap& map)
{
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype)
        .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                   "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    writeMap(plist, map);
    std::ostringstream out;
    doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    // pugixml writes a carriage return as it is, and reading folds it into a line feed; as a
    // character reference it survives. Indentation holds none, so only text is touched.
    std::string text = out.str();
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        if (c == '\r')
            escaped += "&#13;";
        else
            escaped += c;
    }
    return escaped;
}

} // namespace engine
