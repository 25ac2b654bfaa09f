// Conversions between the kinds a value tree holds.
#include "engine/core/Value.h"

#include <cstdlib>

namespace engine {
namespace {
// Reads a Value as whatever type the caller asks for: a reading switches on the type held, then
// converts or falls back to zero, false or empty. getType is the variant's index, so the order of
// Type must match the alternatives of v_, or std::get would throw. Readings that return a
// reference fall back to shared constants, so the reference stays valid after the call.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const Value kNull;
} // namespace

bool Value::asBool() const
{
    switch (getType()) {
    case Type::Bool:
        return std::get<bool>(v_);
    case Type::Integer:
        return std::get<long long>(v_) != 0;
    case Type::Float:
        return std::get<double>(v_) != 0.0;
    case Type::String: {
        const auto& s = std::get<std::string>(v_);
        // Only these four spellings are true: the text "2" reads as false, though the integer 2
        // reads as true.
        return s == "1" || s == "true" || s == "YES" || s == "yes";
    }
    default:
        return false;
    }
}

long long Value::asInt() const
{
    switch (getType()) {
    case Type::Bool:
        return std::get<bool>(v_) ? 1 : 0;
    case Type::Integer:
        return std::get<long long>(v_);
    case Type::Float:
        // Drops the fraction toward zero: 2.9 gives 2, -2.9 gives -2.
        return static_cast<long long>(std::get<double>(v_));
    case Type::String:
        // Takes the leading number and ignores the rest: "12px" gives 12, "px" gives 0.
        return std::atoll(std::get<std::string>(v_).c_str());
    default:
        return 0;
    }
}

double Value::asDouble() const
{
    switch (getType()) {
    case Type::Bool:
        return std::get<bool>(v_) ? 1.0 : 0.0;
    case Type::Integer:
        return static_cast<double>(std::get<long long>(v_));
    case Type::Float:
        return std::get<double>(v_);
    case Type::String:
        return std::atof(std::get<std::string>(v_).c_str());
    default:
        return 0.0;
    }
}

std::string Value::asString() const
{
    switch (getType()) {
    case Type::Bool:
        return std::get<bool>(v_) ? "true" : "false";
    case Type::Integer:
        return std::to_string(std::get<long long>(v_));
    case Type::Float: {
        char buf[64];
        // %g keeps six significant digits, so 1234567.0 becomes "1.23457e+06".
        std::snprintf(buf, sizeof buf, "%g", std::get<double>(v_));
        return buf;
    }
    case Type::String:
        return std::get<std::string>(v_);
    default:
        return {};
    }
}

const std::string& Value::asStringRef() const
{
    static const std::string kEmpty;
    if (getType() == Type::String) return std::get<std::string>(v_);
    return kEmpty;
}

const ValueVector& Value::asVector() const
{
    if (getType() == Type::Vector) return *std::get<std::shared_ptr<ValueVector>>(v_);
    return kEmptyVector;
}

const ValueMap& Value::asMap() const
{
    if (getType() == Type::Map) return *std::get<std::shared_ptr<ValueMap>>(v_);
    return kEmptyMap;
}

const Value& Value::operator[](const std::string& key) const
{
    // A value that is no dictionary gives the empty map, so v["a"]["b"] yields null when "a" is
    // absent.
    const auto& m = asMap();
    auto it = m.find(key);
    return it == m.end() ? kNull : it->second;
}

} // namespace engine
