// The damaged-file rules for a record's numbers.
#include "app/StoredRecord.h"

#include "engine/core/Log.h"
#include "engine/io/UserDefault.h"

#include <cmath>

double StoredRecord::read(const std::string& key, bool whole)
{
    auto* store = engine::UserDefault::getInstance();
    const engine::Value v = store->getValueForKey(key);
    // A missing key leaves here, so it is neither logged nor copied as damaged.
    if (v.isNull()) return -1;
    double number = -1;
    // Any other type, and a Float where a count is wanted (even 12.0), leaves number at -1, which
    // fails the range check below.
    if (v.getType() == engine::Value::Type::Integer)
        number = static_cast<double>(v.asInt());
    else if (v.getType() == engine::Value::Type::Float && !whole)
        number = v.asDouble();
    const bool good = std::isfinite(number) && number >= 0 && number <= kLargest &&
                      (!whole || number == std::floor(number));
    if (good) return number;
    store->keepBeforeReplacing(key);
    // The newlines on both sides match whole keys only: a logged RECORD_TIME_12 does not silence
    // RECORD_TIME_1.
    if (reported_.find("\n" + key + "\n") == std::string::npos) {
        reported_ += "\n" + key + "\n";
        engine::log("Stored %s is not a %s; reading it as none", key.c_str(), kind_);
    }
    return -1;
}
