// A value tree: what a property list holds (dictionaries, arrays, text, numbers, truth values).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

class Value {
  public:
    enum class Type { Null, Bool, Integer, Float, String, Vector, Map };

    Value() = default;
    Value(bool b) : v_(b) {}
    Value(int i) : v_(static_cast<long long>(i)) {}
    Value(long long i) : v_(i) {}
    Value(double d) : v_(d) {}
    Value(float f) : v_(static_cast<double>(f)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(ValueVector v) : v_(std::make_shared<ValueVector>(std::move(v))) {}
    Value(ValueMap m) : v_(std::make_shared<ValueMap>(std::move(m))) {}

    Type getType() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return getType() == Type::Null; }

    // Readings convert where it makes sense (an integer reads as a float, "12" as 12);
    // otherwise they give the type's zero.
    bool asBool() const;
    long long asInt() const;
    double asDouble() const;
    std::string asString() const;
    // The stored text itself (it lives as long as the value); an empty text for other types.
    const std::string& asStringRef() const;
    // Empty containers for a value of another type.
    const ValueVector& asVector() const;
    const ValueMap& asMap() const;

    // Member of a dictionary, or a null value.
    const Value& operator[](const std::string& key) const;

  private:
    std::variant<std::monostate, bool, long long, double, std::string, std::shared_ptr<ValueVector>,
                 std::shared_ptr<ValueMap>>
        v_;
};

} // namespace engine
