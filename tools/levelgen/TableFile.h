// The generated source file of the level table: writing it from rows, and reading its rows back with
// every digit as written (the record drops the hundreds digit, so the checker reads the source for it).
#pragma once

#include "generator/LevelRow.h"

#include <cstdint>
#include <string>
#include <vector>

class TableFile {
  public:
    // Writes the table's source; false (with a message) when the file cannot be written.
    static bool write(const std::string& path, const std::vector<LevelRow>& rows, uint64_t seed,
                      std::string* error);
    // Whether write(path) can succeed, asked before minutes of generating and creating nothing: the
    // file's directory exists and may be written, and the file, if there, is a file that may be.
    // False with the message write would give, and why.
    static bool canWrite(const std::string& path, std::string* error);
    // Writes the table's source to a new file in the temporary directory, for a table that could not
    // go where it was meant to; its path, or "" when even that fails.
    static std::string keep(const std::vector<LevelRow>& rows, uint64_t seed);
    // The rows of a table source in file order; false (with a message) on a file that cannot be read or
    // a row that does not parse.
    static bool read(const std::string& path, std::vector<LevelRow>* rows, std::string* error);
};
