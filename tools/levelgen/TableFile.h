// The generated source file of the level table: writing it from rows, and reading its rows back with
// every digit as written (the record drops the hundreds digit, so the checker reads the source for it).
#pragma once

#include "tools/levelgen/LevelRow.h"

#include <cstdint>
#include <string>
#include <vector>

class TableFile {
  public:
    // Writes the table's source; false (with a message) when the file cannot be written.
    static bool write(const std::string& path, const std::vector<LevelRow>& rows, uint64_t seed,
                      std::string* error);
    // The rows of a table source in file order; false (with a message) on a file that cannot be read or
    // a row that does not parse.
    static bool read(const std::string& path, std::vector<LevelRow>* rows, std::string* error);
};
