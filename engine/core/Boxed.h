// Boxed integer, float and text objects: the payloads that named events carry.
#pragma once

#include "engine/core/Ref.h"

#include <string>

namespace engine {

class Integer : public Ref {
  public:
    explicit Integer(int v) : value_(v) {}
    static RefPtr<Integer> create(int v) { return makeRef<Integer>(v); }
    int getValue() const { return value_; }

  private:
    int value_;
};

class Float : public Ref {
  public:
    explicit Float(float v) : value_(v) {}
    static RefPtr<Float> create(float v) { return makeRef<Float>(v); }
    float getValue() const { return value_; }

  private:
    float value_;
};

class String : public Ref {
  public:
    explicit String(std::string s) : value_(std::move(s)) {}
    static RefPtr<String> create(std::string s) { return makeRef<String>(std::move(s)); }
    const std::string& getString() const { return value_; }
    const char* getCString() const { return value_.c_str(); }
    int intValue() const;
    float floatValue() const;
    // "1", "true" and "yes" (any case) read true; anything else, the empty text included, false.
    bool boolValue() const;

  private:
    std::string value_;
};

} // namespace engine
