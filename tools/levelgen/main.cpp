// levelgen: writes the level table from a seed, checks the compiled-in catalogue against the table's
// rules and counts every level's solutions, and prints the catalogue.
#include "generator/BoardShape.h"
#include "generator/CatalogueGenerator.h"
#include "generator/CatalogueRules.h"
#include "generator/DailyPuzzle.h"
#include "generator/EndlessLevels.h"
#include "generator/LevelRow.h"
#include "generator/PuzzleCode.h"
#include "generator/PuzzleMaker.h"
#include "levels/PatternManager.h"
#include "tools/levelgen/CatalogueChecker.h"
#include "tools/levelgen/DailySurvey.h"
#include "tools/levelgen/TableFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// Goes to standard output whether help was asked for or the command line was wrong; main tells the
// two apart by exit status, 0 for help and 2 for a missing or unknown command.
void printUsage()
{
    // The adjacent literals join into one printf format string with no arguments behind it, so a
    // percent sign added to this text has to be doubled.
    std::printf(
        "usage:\n"
        "  levelgen generate --seed N [--out FILE]   make the table, check it and write it (default: "
        "overwrite\n"
        "                                            levels/LevelTable.cpp below the current directory);\n"
        "                                            refused at once (exit 2) where it could not be written\n"
        "  levelgen generate --seed N --level L [--alone]\n"
        "                                            print the row that seed makes for one level (--alone:\n"
        "                                            without first making the earlier levels of its family)\n"
        "  levelgen check [--table FILE] [--from-source]\n"
        "                                            check the compiled-in catalogue and count solutions\n"
        "                                            (--from-source: the catalogue the table source makes)\n"
        "  levelgen print                            print the catalogue, one row per line\n"
        "  levelgen puzzle FAMILY SIZE BAND SEED     print the code and the row of a board made on the "
        "device\n"
        "                                            (FAMILY 0 Black, 1 Numberlink, 2 Varavave; BAND 0 to "
        "2)\n"
        "  levelgen daily --date YYYY-MM-DD [--days N]\n"
        "                                            print the day's puzzle (and the N-1 days after it): "
        "date,\n"
        "                                            code and row, one day a line\n"
        "  levelgen daily --check [--days N] [--endless LAST] [--threads T] [--no-table]\n"
        "                                            make N days from the first day of the table of repeats\n"
        "                                            (default its length) and count the days that repeat a\n"
        "                                            catalogue level, an endless level up to LAST or another "
        "day,\n"
        "                                            with the time each board took (on T threads)\n"
        "  levelgen daily --repeats                  make the table of repeats again and print its rows\n"
        "The table source for check is --table FILE, else $MIRROWEND_ROOT/levels/LevelTable.cpp, else\n"
        "levels/LevelTable.cpp below the current directory, else the one in the tree levelgen was built "
        "from.\n");
}

// Returns the argument that follows the first match of name, as a pointer into argv, so nothing is
// to be freed. The value is not examined: with "--out --seed 5" the value of --out is "--seed".
// Null means that the option is absent or is the last argument with nothing after it.
const char* optionValue(int argc, char** argv, const char* name)
{
    // Starts at 2 because argv[0] is the program and argv[1] the command; the i + 1 bound keeps
    // the returned argv[i + 1] a real argument.
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
    return nullptr;
}

// Unlike optionValue, this looks at the last argument too, since a flag needs nothing after it.
bool hasFlag(int argc, char** argv, const char* name)
{
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return true;
    return false;
}

// Tests by opening for reading, so a file that is there but may not be read counts as absent and
// findTableSource moves on to its next place.
bool fileExists(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// Tries the places in the order the usage text gives. A path from --table is returned untested,
// and so is the last resort, so the caller learns of a missing file from TableFile::read and its
// error text.
std::string findTableSource(int argc, char** argv)
{
    if (const char* given = optionValue(argc, argv, "--table")) return given;
    const std::string relative = "levels/LevelTable.cpp";
    // A root that is set but holds no table does not end the search; it falls through to the
    // current directory.
    if (const char* root = std::getenv("MIRROWEND_ROOT"))
        if (fileExists(std::string(root) + "/" + relative)) return std::string(root) + "/" + relative;
    if (fileExists(relative)) return relative;
    // This file sits at tools/levelgen/main.cpp of the tree it was built from.
    std::string self = __FILE__;
    // The tail has no leading slash, so the slash before it stays on the prefix. A build path of
    // /src/game/tools/levelgen/main.cpp loses its last 23 characters and gives
    // /src/game/levels/LevelTable.cpp.
    const std::string tail = "tools/levelgen/main.cpp";
    // The length is compared first because size() is unsigned: with a shorter path the subtraction
    // would wrap to a huge position and compare would throw.
    if (self.size() >= tail.size() && self.compare(self.size() - tail.size(), tail.size(), tail) == 0)
        return self.substr(0, self.size() - tail.size()) + relative;
    return relative;
}

// Two modes share the seed: with --level one row is printed and no file is touched, otherwise the
// whole table is made, checked and only then written. Returns 2 for bad arguments or an unwritable
// target, 1 when making, checking or writing fails, and 0 on success.
int runGenerate(int argc, char** argv)
{
    const char* seedText = optionValue(argc, argv, "--seed");
    if (!seedText) {
        std::fprintf(stderr, "levelgen generate: --seed N is needed\n");
        return 2;
    }
    char* end = nullptr;
    // Base 10 is fixed, so a leading zero does not mean octal. The end pointer must reach the
    // terminator, which refuses trailing text: "12x" stops at the x.
    const unsigned long long seed = std::strtoull(seedText, &end, 10);
    if (!end || *end != '\0') {
        std::fprintf(stderr, "levelgen generate: the seed '%s' is not a number\n", seedText);
        return 2;
    }
    if (const char* only = optionValue(argc, argv, "--level")) {
        // One level, printed rather than written: for trying the plan of a level. A level refuses the
        // boards of the earlier levels of its family, so those are made first unless --alone.
        CatalogueGenerator generator(seed);
        // atoi gives 0 for text that does not start with a number, and the lower bound below
        // refuses that together with real zeros and negatives.
        const int level = std::atoi(only);
        if (level < 1 || level > CatalogueRules::kLevelCount) {
            std::fprintf(stderr, "levelgen generate: level '%s' is not a level from 1 to 250\n", only);
            return 2;
        }
        LevelRow row;
        int64_t deadEnds = 0;
        int64_t nodes = 0;
        // The order matters: both calls use the same generator, so the earlier boards of the
        // family are known to it when the asked level is made. With --alone the first call is
        // skipped, and the row may then differ from the one in the full table.
        if ((!hasFlag(argc, argv, "--alone") && !generator.generateFamilyBefore(level)) ||
            !generator.generateLevel(level, &row, &deadEnds, &nodes)) {
            std::fprintf(stderr, "levelgen generate: level %s could not be made\n", only);
            return 1;
        }
        std::printf("%s\ndead ends %lld nodes %lld\n", row.toLine().c_str(), static_cast<long long>(deadEnds),
                    static_cast<long long>(nodes));
        return 0;
    }
    const char* out = optionValue(argc, argv, "--out");
    const std::string path = out ? out : "levels/LevelTable.cpp";
    std::string error;
    // Asked now rather than after minutes of work that would then have nowhere to go.
    if (!TableFile::canWrite(path, &error)) {
        std::fprintf(stderr, "levelgen generate: %s%s\n", error.c_str(),
                     out ? "" : "; run it from the checkout, or give --out FILE");
        return 2;
    }
    // Progress and messages go to stderr throughout this mode.
    std::fprintf(stderr, "levelgen generate: making the table from seed %llu (a few minutes), then %s %s\n",
                 seed, out ? "writing" : "overwriting in place", path.c_str());
    std::vector<LevelRow> rows;
    CatalogueGenerator generator(seed);
    // The generator reports to the stream it is given, so a failure here adds no message of its
    // own.
    if (!generator.generate(&rows, stderr)) return 1;
    // The rows made are checked as the compiled-in table would be, before anything is written.
    PatternManager made;
    for (const LevelRow& row : rows)
        row.addTo(made);
    CatalogueChecker checker(made, &rows, "");
    // The checker writes its whole report to a temporary file so that it can be filtered
    // afterwards. If no such file can be opened, the full report goes straight to stderr and the
    // filtering below is skipped.
    std::FILE* report = std::tmpfile();
    const int broken = checker.run(report ? report : stderr);
    // The rewind is required, not just handy: a stream open for update must be repositioned
    // between writing and reading. Closing the file also deletes it.
    if (report) {
        // Only the summary: the lines after the per-level table.
        std::rewind(report);
        char line[512];
        bool summary = false;
        // The first blank line switches the copying on and is itself copied; everything before it
        // is dropped. fgets keeps the newline, which is why a blank line is recognised by its
        // first character.
        while (std::fgets(line, sizeof line, report)) {
            if (line[0] == '\n') summary = true;
            if (summary) std::fputs(line, stderr);
        }
        std::fclose(report);
    }
    // A table that breaks rules does not replace the file at path. It goes to the place
    // TableFile::keep picks, and an empty name from keep leaves that part out of the message.
    if (broken > 0) {
        const std::string kept = TableFile::keep(rows, seed);
        std::fprintf(stderr,
                     "levelgen generate: the table of seed %llu breaks %d rules; %s not written%s%s\n", seed,
                     broken, path.c_str(), kept.empty() ? "" : ", kept for a look in ", kept.c_str());
        return 1;
    }
    // The earlier canWrite test does not make this certain: the disk or the directory may have
    // changed during the minutes of work.
    if (!TableFile::write(path, rows, seed, &error)) {
        // Minutes of work are not thrown away: the table goes where it can.
        const std::string kept = TableFile::keep(rows, seed);
        // The joined string is a temporary, but it lives until the whole fprintf call has ended,
        // so its c_str() stays valid for the printing.
        std::fprintf(stderr, "levelgen generate: %s; %s\n", error.c_str(),
                     kept.empty() ? "it could not be kept anywhere else either"
                                  : ("the table is kept in " + kept + " instead").c_str());
        return 1;
    }
    std::fprintf(stderr, "levelgen generate: wrote %d rows to %s\n", static_cast<int>(rows.size()),
                 path.c_str());
    return 0;
}

// Reads the table source in either mode. With --from-source the rows become the catalogue and a
// failed read ends the check; otherwise the compiled-in catalogue is checked, and a failed read
// only hands the checker a null source with the error text. Returns 0 when the checker counts no
// broken rule, else 1.
int runCheck(int argc, char** argv)
{
    const std::string path = findTableSource(argc, argv);
    std::vector<LevelRow> source;
    std::string error;
    const bool read = TableFile::read(path, &source, &error);
    PatternManager catalogue;
    if (hasFlag(argc, argv, "--from-source")) {
        // A table made from another seed, or edited, checked without building the game from it.
        if (!read) {
            std::fprintf(stderr, "levelgen check: %s\n", error.c_str());
            return 1;
        }
        for (const LevelRow& row : source)
            row.addTo(catalogue);
    } else {
        catalogue.onCreatePatterns();
    }
    CatalogueChecker checker(catalogue, read ? &source : nullptr, error);
    return checker.run(stdout) == 0 ? 0 : 1;
}

// Levels are numbered from 1, so the loop includes getCount(). A number without a record is passed
// over and leaves no line.
int runPrint()
{
    PatternManager catalogue;
    catalogue.onCreatePatterns();
    for (int level = 1; level <= catalogue.getCount(); ++level)
        if (const PatternData* record = catalogue.getData(level))
            std::printf("%s\n", LevelRow::fromPattern(*record).toLine().c_str());
    return 0;
}

int runPuzzle(int argc, char** argv)
{
    // Six is the program, the command and the four values, which are taken by position rather than
    // by name.
    if (argc != 6) {
        std::fprintf(stderr, "levelgen puzzle: FAMILY SIZE BAND SEED are needed\n");
        return 2;
    }
    PuzzleRequest request;
    request.family = std::atoi(argv[2]);
    request.size = std::atoi(argv[3]);
    request.band = std::atoi(argv[4]);
    request.seed = std::strtoull(argv[5], nullptr, 10);
    LevelRow row;
    std::string error;
    // The numbers above are converted without a test of their own; a request that PuzzleMaker
    // refuses ends here with its error text and status 1.
    if (!PuzzleMaker::make(request, 1, &row, &error)) {
        std::fprintf(stderr, "levelgen puzzle: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n%s\n", PuzzleCode::encode(request).c_str(), row.toLine().c_str());
    return 0;
}

// Makes each endless level in the range and compares its canonical shape with the catalogue's
// shapes and with those made earlier in the same run. Rows go to stdout and findings to stderr, so
// the rows can be redirected alone. Returns 0 only when every level was made and no repeat was
// found.
int runEndless(int argc, char** argv)
{
    // A wrong number of arguments leaves both ends at 0, so it is left to the same range test as a
    // bad number.
    const int first = argc == 4 ? std::atoi(argv[2]) : 0;
    const int last = argc == 4 ? std::atoi(argv[3]) : 0;
    if (!EndlessLevels::isEndless(first) || !EndlessLevels::isEndless(last) || last < first) {
        std::fprintf(stderr, "levelgen endless: FIRST LAST are needed, endless levels from %d to %d\n",
                     EndlessLevels::kFirstLevel, EndlessLevels::kLastLevel);
        return 2;
    }
    std::set<std::string> catalogue;
    PatternManager levels;
    levels.onCreatePatterns();
    for (int level = 1; level <= levels.getCount(); ++level)
        catalogue.insert(BoardShape::canonical(LevelBoard(*levels.getData(level))));
    // Maps each canonical shape to the first level that had it, so a repeat can name the level it
    // repeats.
    std::map<std::string, int> made;
    int repeatsCatalogue = 0;
    int repeatsEndless = 0;
    int failed = 0;
    EndlessLevels endless;
    for (int level = first; level <= last; ++level) {
        LevelRow row;
        std::string error;
        // A level that cannot be made is counted and skipped, so one failure does not hide the
        // repeats among the others.
        if (!endless.make(level, &row, &error)) {
            std::fprintf(stderr, "levelgen endless: %s\n", error.c_str());
            ++failed;
            continue;
        }
        std::printf("%s\n", row.toLine().c_str());
        const std::string shape = BoardShape::canonical(LevelBoard(*row.makePattern()));
        if (catalogue.count(shape)) {
            std::fprintf(stderr, "levelgen endless: level %d repeats a catalogue board\n", level);
            ++repeatsCatalogue;
        }
        // emplace leaves an existing entry alone, so made[shape] still names the first level with
        // that shape. Three levels sharing one shape count as two repeats, both reported against
        // the first.
        if (!made.emplace(shape, level).second) {
            std::fprintf(stderr, "levelgen endless: level %d repeats level %d\n", level, made[shape]);
            ++repeatsEndless;
        }
    }
    std::fprintf(stderr,
                 "levelgen endless: %d levels, %d not made, %d repeat a catalogue board, %d repeat an "
                 "earlier endless board\n",
                 last - first + 1, failed, repeatsCatalogue, repeatsEndless);
    return failed + repeatsCatalogue + repeatsEndless == 0 ? 0 : 1;
}

// With --date it prints days and returns, even if --check or --repeats is also given. The other
// two modes run a survey, which counts repeats and measures times. Returns 2 for bad arguments, 1
// for a failure or a repeat found, else 0.
int runDaily(int argc, char** argv)
{
    int64_t days = 1;
    if (const char* text = optionValue(argc, argv, "--days")) {
        days = std::atoll(text);
        if (days < 1 || days > 100000) {
            std::fprintf(stderr, "levelgen daily: --days '%s' is not a count from 1 to 100000\n", text);
            return 2;
        }
    }
    if (const char* text = optionValue(argc, argv, "--date")) {
        int64_t first = 0;
        if (!DailyPuzzle::parseDate(text, &first)) {
            std::fprintf(stderr, "levelgen daily: '%s' is not a date YYYY-MM-DD\n", text);
            return 2;
        }
        // Days are consecutive integers, so --days 3 prints first, first + 1 and first + 2. The
        // first day that fails ends the run, with the earlier lines already printed.
        for (int64_t day = first; day < first + days; ++day) {
            LevelRow row;
            PuzzleRequest request;
            std::string error;
            if (!DailyPuzzle::make(day, PatternManager::kDailyLevel, &row, &request, &error)) {
                std::fprintf(stderr, "levelgen daily: %s\n", error.c_str());
                return 1;
            }
            std::printf("%s %s %s\n", DailyPuzzle::formatDate(day).c_str(),
                        PuzzleCode::encode(request).c_str(), row.toLine().c_str());
        }
        return 0;
    }
    const bool repeats = hasFlag(argc, argv, "--repeats");
    if (!repeats && !hasFlag(argc, argv, "--check")) {
        std::fprintf(stderr, "levelgen daily: --date D, --check or --repeats is needed\n");
        return 2;
    }
    // The default of 1 suits --date; a survey without --days covers the whole length of the table
    // of repeats instead.
    if (!optionValue(argc, argv, "--days")) days = DailyPuzzle::kCoveredDays;
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the number is unknown, and the outer max turns that
    // into 1. Sixteen cores give 8 threads; only --threads can ask for more, up to 64.
    int threads = static_cast<int>(std::max(1u, std::min(cores, 8u)));
    if (const char* text = optionValue(argc, argv, "--threads")) {
        threads = std::atoi(text);
        if (threads < 1 || threads > 64) {
            std::fprintf(stderr, "levelgen daily: --threads '%s' is not a count from 1 to 64\n", text);
            return 2;
        }
    }
    // Taken after the arguments are read and before the survey is built, so the total printed at
    // the end covers the making of the endless levels as well.
    const auto start = std::chrono::steady_clock::now();
    // --no-table: every day from its first try, as before the table of repeats, to count what it avoids.
    DailySurvey survey(DailyPuzzle::kFirstDay, repeats ? DailyPuzzle::kCoveredDays : days,
                       repeats || hasFlag(argc, argv, "--no-table"), threads);
    // Making the table again uses its full length whatever --days says, and starts without the
    // existing table. The rows go to stdout in initializer form, each day as its offset from
    // kFirstDay; the counts that follow go to stderr and do not mix with them.
    if (repeats) {
        for (const auto& [day, attempt] : survey.resolveRepeats())
            std::printf("    {%lld, %d}, // %s\n", static_cast<long long>(day - DailyPuzzle::kFirstDay),
                        attempt, DailyPuzzle::formatDate(day).c_str());
    }
    std::vector<LevelRow> endless;
    if (const char* text = optionValue(argc, argv, "--endless")) {
        EndlessLevels levels;
        LevelRow row;
        std::string error;
        // A LAST below the first endless level leaves the list empty, so no endless boards are
        // compared.
        for (int level = EndlessLevels::kFirstLevel; level <= std::atoi(text); ++level) {
            if (!levels.make(level, &row, &error)) {
                std::fprintf(stderr, "levelgen daily: %s\n", error.c_str());
                return 1;
            }
            endless.push_back(row);
        }
    }
    const DailySurvey::Counts c = survey.count(endless, stderr);
    // The time a board took by family, size and band: what the week's plan costs each day.
    std::map<std::string, std::vector<double>> byPlan;
    // Indexed by the family number of a request, so the order must stay 0 Black, 1 Numberlink, 2
    // Varavave.
    static const char* const kFamilies[] = {"Black", "Numberlink", "Varavave"};
    for (const DailySurvey::Day& day : survey.getDays()) {
        const PuzzleRequest& r = day.request;
        // The key is also the printed label, such as "Black 7x7 band 1". The map sorts it as text,
        // so a 10x10 plan comes before a 7x7 one of the same family.
        byPlan[std::string(kFamilies[r.family]) + " " + std::to_string(r.size) + "x" +
               std::to_string(r.size) + " band " + std::to_string(r.band)]
            .push_back(day.seconds);
    }
    for (auto& entry : byPlan) {
        const std::string& plan = entry.first;
        std::vector<double>& seconds = entry.second;
        std::sort(seconds.begin(), seconds.end());
        auto q = [&](double f) {
            // Takes the value at a rounded-down position in the sorted list, without
            // interpolating. With 20 days the 95th percentile is at 0.95 * 19 = 18.05, so index
            // 18, the second largest; with 4 days the median is index 1. The list must not be
            // empty, which holds because an entry is created only when a time is added.
            return seconds[static_cast<size_t>(f * static_cast<double>(seconds.size() - 1))];
        };
        std::fprintf(stderr,
                     "levelgen daily: %-22s %4zu days: median %6.1f ms, 95th %7.1f ms, most %7.1f ms\n",
                     plan.c_str(), seconds.size(), q(0.5) * 1000, q(0.95) * 1000, seconds.back() * 1000);
    }
    std::vector<double> times;
    for (const DailySurvey::Day& day : survey.getDays())
        times.push_back(day.seconds);
    std::sort(times.begin(), times.end());
    // The same rounded-down pick as q above, over all days together; it relies on the sort just
    // before it.
    auto at = [&](double q) { return times[static_cast<size_t>(q * static_cast<double>(times.size() - 1))]; };
    std::fprintf(stderr,
                 "levelgen daily: %zu days from %s, %d not made; repeats: catalogue %d drawn alike, %d as a "
                 "tile graph; %zu endless levels %d; other days %d drawn alike, %d as a tile graph; %.1f s "
                 "on %d threads; a board: median %.0f ms, 95th %.0f ms, most %.0f ms\n",
                 survey.getDays().size(), DailyPuzzle::formatDate(DailyPuzzle::kFirstDay).c_str(), c.notMade,
                 c.catalogueShape, c.catalogueGraph, endless.size(), c.endless, c.dayShape, c.dayGraph,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), threads,
                 at(0.5) * 1000, at(0.95) * 1000, times.back() * 1000);
    // A sum is enough because only zero matters: one repeat may be counted under more than one
    // heading, which changes the printed counts but not the status.
    return c.notMade + c.catalogueShape + c.catalogueGraph + c.endless + c.dayShape + c.dayGraph == 0 ? 0 : 1;
}

} // namespace

// Hands argc and argv on whole, so every command finds its own arguments from index 2. The
// command's return value becomes the exit status: 0 for success, 1 for a failed run or check, 2
// for a wrong command line.
int main(int argc, char** argv)
{
    if (argc < 2) {
        printUsage();
        return 2;
    }
    const std::string command = argv[1];
    if (command == "generate") return runGenerate(argc, argv);
    if (command == "check") return runCheck(argc, argv);
    if (command == "print") return runPrint();
    if (command == "puzzle") return runPuzzle(argc, argv);
    if (command == "endless") return runEndless(argc, argv);
    if (command == "daily") return runDaily(argc, argv);
    if (command == "help" || command == "--help") {
        printUsage();
        return 0;
    }
    std::fprintf(stderr, "levelgen: unknown command '%s'\n", command.c_str());
    printUsage();
    return 2;
}
