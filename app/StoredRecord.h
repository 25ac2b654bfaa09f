// Reads the numbers records keep in the settings under the damaged-file rules: a missing number is
// none, and so is a damaged one (not a number, below zero, past the largest kept, or a fraction where
// a count is kept), which is said once in the log and kept in the file's copy before it is replaced.
#pragma once

#include <string>

class StoredRecord {
  public:
    // The largest number a record keeps (seconds or a count).
    static constexpr double kLargest = 1e9;

    // `kind` names the record in the log line ("record", "daily record").
    explicit StoredRecord(const char* kind) : kind_(kind) {}

    // The number under the key; -1 for none. `whole`: a count, which takes no fraction.
    double read(const std::string& key, bool whole);

  private:
    const char* kind_;
    std::string reported_; // the keys already logged as damaged, one per line
};
