// Checks a built catalogue against every rule of the level table and counts each level's solutions:
// one line per level, the broken rules, and a summary.
#pragma once

#include "generator/LevelRow.h"
#include "levels/PatternManager.h"
#include "tools/levelgen/FamilyRowCheck.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class CatalogueChecker {
  public:
    struct LevelReport {
        int level = 0;
        int type = 0;
        int width = 0;
        int height = 0;
        int tiles = 0;
        int slots = 0;
        int64_t solutions = 0;
        int64_t difficulty = 0;
        // The second measure: states of the search that drops a step only when the tiles still to visit
        // fall apart.
        int64_t nodes = 0;
        bool given = false;
    };

    // `source` is the table's source as written (for the digits the record drops); null when it could
    // not be read, with `sourceError` saying why.
    CatalogueChecker(const PatternManager& catalogue, const std::vector<LevelRow>* source,
                     std::string sourceError);

    // Runs every check and writes the report; the number of broken rules.
    int run(std::FILE* out);
    const std::vector<LevelReport>& getReports() const { return reports_; }

  private:
    void fail(int level, const std::string& what);
    void checkLevel(const PatternData& record, LevelReport* report);
    // The check of the rows of a level's family.
    FamilyRowCheck& getRowCheck(int level);
    void checkReplay(const PatternData& record);
    void checkSource();
    void checkDifficulty();
    // The rise of one measure over a family's generated levels; `slack` < 0: no band per level.
    void checkCurve(const char* family, const char* measure, const std::vector<int>& levels,
                    const std::vector<double>& series, double slack);
    void checkRepeats();

    const PatternManager& catalogue_;
    const std::vector<LevelRow>* source_;
    std::string sourceError_;
    std::vector<LevelReport> reports_;
    std::vector<std::string> failures_;
    // The rise of each family's measures, for the summary.
    std::vector<std::string> curves_;

    // One check of each family's rows, fresh for each run.
    std::vector<std::unique_ptr<FamilyRowCheck>> rowChecks_;
};
