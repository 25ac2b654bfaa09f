// Files on a real temporary tree: choosing the resource root, search-path look-up, whole-file
// and property-list reads with their one-line complaints, and the atomic dictionary write.
#include "engine/io/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/io/Plist.h"
#include "engine/io/ResourceRoot.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::Value;
using engine::ValueMap;

namespace {

// Holds a fresh directory for as long as the object lives and deletes the whole tree with it, so a
// test that stops at a failed ASSERT still cleans up.
class TempDir {
  public:
    TempDir()
    {
        // mkdtemp overwrites the six X's in place with a unique suffix, so the template has to be
        // a writable string and not a literal.
        std::string tmpl = (fs::temp_directory_path() / "mirrowend-files-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data());
    }
    ~TempDir()
    {
        // The error_code overload reports failure without throwing, which matters because an
        // exception leaving a destructor ends the program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    // rel must be relative: std::filesystem lets an absolute right-hand side replace the left one,
    // and the result would then lie outside the temporary tree.
    std::string operator/(const std::string& rel) const { return (path_ / rel).string(); }

  private:
    fs::path path_;
};

void writeFile(const std::string& path, const std::string& bytes)
{
    // An ofstream creates the file but not its missing directories, so these come first.
    fs::create_directories(fs::path(path).parent_path());
    // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed and
    // the file closed before the caller goes on to read it.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The streambuf iterator takes every byte, white space included, where an istream_iterator
    // would skip it. A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

using testsupport::LogCapture;

// The resource root and the search paths are process-wide: every test leaves them as it found them.
class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The old values are saved before anything is changed. With no search paths left, a
        // relative name can only be found under the temporary root until a test sets its own list.
        savedRoot_ = files->getResourceRoot();
        savedPaths_ = files->getSearchPaths();
        files->setResourceRoot(tmp.path().string());
        files->setSearchPaths({});
    }
    void TearDown() override
    {
        files->setResourceRoot(savedRoot_);
        files->setSearchPaths(savedPaths_);
    }

    FileUtils* files = FileUtils::getInstance();
    // As a member of the fixture this is built before SetUp and destroyed after TearDown, so the
    // old root is back in place before the directory disappears.
    TempDir tmp;

  private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

// Passes every candidate place in as an argument, so no environment variable or real install
// affects the result. The cases fill the places in this order: whether the variable is set, its
// value, the executable's directory, the configured prefix and, where given, the variable's name
// for messages.
TEST(ResourceRoot, ChoosesThePlaceThatHoldsRes)
{
    TempDir tmp;
    // src/res with a build directory inside the tree, an install tree, and an empty place.
    fs::create_directories(tmp.path() / "src/res");
    fs::create_directories(tmp.path() / "src/build");
    fs::create_directories(tmp.path() / "exe/res");
    fs::create_directories(tmp.path() / "share/mirrowend/res");
    fs::create_directories(tmp.path() / "empty/bin");
    fs::create_directories(tmp.path() / "staged/bin");
    fs::create_directories(tmp.path() / "staged/share/mirrowend/res");
    const std::string src = tmp / "src", build = tmp / "src/build", exe = tmp / "exe",
                      share = tmp / "share/mirrowend", empty = tmp / "empty", emptyBin = tmp / "empty/bin";

    struct Case {
        const char* what;
        engine::ResourceRootPlaces places;
        std::string expected;
        std::string problem; // part of the log line, or "" for none
    };
    // The rows fix the order of search. Without the variable, the executable's directory is tried,
    // then its parent, then share/mirrowend under that parent, then the configured prefix. For
    // staged/bin, neither it nor staged holds res/, so staged/share/mirrowend is chosen even when
    // the configured prefix would also do. If none fits, the current directory is returned
    // together with a complaint.
    const Case cases[] = {
        {"the environment wins", {true, src, exe, share}, src, ""},
        {"the environment wins even without res/",
         {true, empty, exe, share, "DEMO_ROOT"},
         empty,
         "DEMO_ROOT=" + empty + " holds no res/"},
        {"beside the executable", {false, "", exe, share}, exe, ""},
        {"a build directory inside the source tree", {false, "", build, share}, src, ""},
        {"the install prefix", {false, "", emptyBin, share}, share, ""},
        {"no executable directory known", {false, "", "", share}, share, ""},
        {"an install moved away from its configured prefix",
         {false, "", tmp / "staged/bin", tmp / "nothing/share/mirrowend"},
         tmp / "staged/share/mirrowend",
         ""},
        {"before the configured prefix",
         {false, "", tmp / "staged/bin", share},
         tmp / "staged/share/mirrowend",
         ""},
        {"nowhere",
         {false, "", emptyBin, tmp / "nothing", "DEMO_ROOT"},
         fs::current_path().string(),
         "set DEMO_ROOT"},
        {"nowhere names every place searched",
         {false, "", emptyBin, tmp / "nothing/share/mirrowend"},
         fs::current_path().string(),
         (emptyBin + ", " + empty + ", " + (tmp / "empty/share/mirrowend") + ", " +
          (tmp / "nothing/share/mirrowend"))},
    };
    for (const auto& c : cases) {
        // Starts non-empty so that a case without a complaint proves the function cleared the
        // string, not merely that it left it alone.
        std::string problem = "untouched";
        EXPECT_EQ(engine::chooseResourceRoot(c.places, &problem), c.expected) << c.what;
        if (!c.problem.empty())
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
        else
            EXPECT_EQ(problem, "") << c.what;
    }
    // An application without a variable is not told to set one.
    std::string problem;
    engine::chooseResourceRoot({false, "", emptyBin, tmp / "nothing"}, &problem);
    EXPECT_NE(problem, "");
    EXPECT_EQ(problem.find("set "), std::string::npos) << problem;
}

TEST_F(FileUtilsTest, TheResourceRootComesFromTheVariableTheApplicationNames)
{
    // The res/ inside makes this a choice without complaint, as in the first row of the table
    // above.
    fs::create_directories(tmp.path() / "named/res");
    ::setenv("FILE_UTILS_TEST_ROOT", (tmp / "named").c_str(), 1);
    files->setResourceRootSearch("FILE_UTILS_TEST_ROOT", "");
    EXPECT_EQ(files->getResourceRoot(), tmp / "named");
    // With no variable named, none is read.
    files->setResourceRootSearch("", "");
    // Only inequality can be checked, because the fallback depends on where the test program lies
    // and is started from.
    EXPECT_NE(files->getResourceRoot(), tmp / "named");
    ::unsetenv("FILE_UTILS_TEST_ROOT");
}

TEST_F(FileUtilsTest, LooksUpNamesInTheSearchPathsThenTheRoot)
{
    writeFile(tmp / "res/HD/images.plist", "hd");
    writeFile(tmp / "res/SD/images.plist", "sd");
    writeFile(tmp / "res/SD/only-sd.png", "sd");
    writeFile(tmp / "res/sounds/button.wav", "wav");
    writeFile(tmp / "elsewhere/abs.txt", "abs");
    // A directory with a file's name in the first search path: a look-up that tested only for
    // existence would return it.
    fs::create_directories(tmp.path() / "res/HD/folder.png");
    // Relative entries are taken from the resource root, while the absolute one stands as it is.
    // Order decides between duplicates: images.plist is in both HD and SD, and HD is listed first.
    files->setSearchPaths({"res/HD", "res/SD", tmp / "elsewhere"});

    EXPECT_EQ(files->fullPathForFilename("images.plist"), tmp / "res/HD/images.plist");
    EXPECT_EQ(files->fullPathForFilename("only-sd.png"), tmp / "res/SD/only-sd.png");
    EXPECT_EQ(files->fullPathForFilename("abs.txt"), tmp / "elsewhere/abs.txt");
    // No search path holds a res/sounds below it, so this name is found only by joining it to the
    // root.
    EXPECT_EQ(files->fullPathForFilename("res/sounds/button.wav"), tmp / "res/sounds/button.wav");
    // The comparison is of exact strings, so the leading "./" must be gone from the result.
    EXPECT_EQ(files->fullPathForFilename("./res/sounds/button.wav"), tmp / "res/sounds/button.wav");
    // An absolute name skips the search paths, which would have given the HD file, but it must
    // still exist: the missing one below gives an empty string.
    EXPECT_EQ(files->fullPathForFilename(tmp / "res/SD/images.plist"), tmp / "res/SD/images.plist");
    EXPECT_EQ(files->fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files->fullPathForFilename(tmp / "res/missing.png"), "");
    EXPECT_EQ(files->fullPathForFilename("folder.png"), "") << "a directory is not a file";
    EXPECT_EQ(files->fullPathForFilename(""), "");
    EXPECT_TRUE(files->isFileExist("images.plist"));
    EXPECT_FALSE(files->isFileExist("res/sounds/missing.wav"));

    // Replacing the list drops the old paths.
    files->setSearchPaths({"res/SD"});
    // The same name was answered from res/HD above, so a remembered answer that outlived the old
    // list would fail here.
    EXPECT_EQ(files->fullPathForFilename("images.plist"), tmp / "res/SD/images.plist");
    EXPECT_EQ(files->fullPathForFilename("abs.txt"), "");
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndNamesOnesItCannot)
{
    // The length is given because the plain constructor would stop at the zero byte after "bin".
    // The other bytes would show any line-end or text conversion.
    std::string bytes("bin\0ary\r\n\xff", 10);
    writeFile(tmp / "res/data.bin", bytes);
    std::string out = "stale";
    ASSERT_TRUE(files->getContents(tmp / "res/data.bin", out));
    EXPECT_EQ(out, bytes);
    ASSERT_TRUE(files->getContents("res/data.bin", out)) << "relative names are looked up";
    EXPECT_EQ(out, bytes);

    // Capture starts after the successful reads, so the two lines counted below belong to the two
    // failures.
    LogCapture log;
    // Old content again, to show that a failed read empties the output and does not leave the
    // caller with stale data.
    out = "stale";
    EXPECT_FALSE(files->getContents(tmp / "res/nothing.txt", out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(files->getContents(tmp / "res", out));
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("nothing.txt"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("directory"), std::string::npos) << log.lines[1];
}

TEST_F(FileUtilsTest, PropertyListsReadIntoDictionaries)
{
    writeFile(tmp / "res/locales/en.xml",
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>button_ok</key><string>OK</string>"
              "<key>n</key><integer>3</integer></dict></plist>");
    writeFile(tmp / "res/list.plist", "<plist><array><integer>1</integer></array></plist>");
    LogCapture log;
    ValueMap map = files->getValueMapFromFile("res/locales/en.xml");
    EXPECT_EQ(map["button_ok"].asString(), "OK");
    EXPECT_EQ(map["n"].asInt(), 3);
    // This read accepts any top-level type, here an array, where getValueMapFromFile insists on a
    // dictionary.
    EXPECT_EQ(files->getValueFromFile("res/list.plist").asVector().size(), 1u);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileUtilsTest, BadPropertyListsGiveEmptyResultsAndOneLineNamingThem)
{
    writeFile(tmp / "res/broken.plist",
              "<plist>\n<dict>\n<key>a</key>\n<integer>x</integer>\n</dict></plist>");
    writeFile(tmp / "res/truncated.plist", "<plist><dict><key>a</key>");
    // Well-formed and readable, but its top level is an array, so only the demand for a dictionary
    // fails.
    writeFile(tmp / "res/list.plist", "<plist><array/></plist>");
    struct Case {
        const char* name;
        const char* mention; // besides the file's name
    };
    const Case cases[] = {
        {"res/missing.plist", "not found"},
        {"res/broken.plist", "line 4"},
        {"res/truncated.plist", "not well-formed"},
        {"res/list.plist", "dictionary"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the count at one line per file.
        LogCapture log;
        EXPECT_TRUE(files->getValueMapFromFile(c.name).empty()) << c.name;
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        std::string base = fs::path(c.name).filename().string();
        EXPECT_NE(log.lines[0].find(base), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.mention), std::string::npos) << log.lines[0];
    }
    LogCapture log;
    EXPECT_TRUE(files->getValueFromFile("res/broken.plist").isNull());
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(FileUtilsTest, WritesDictionariesAtomicallyIntoNewDirectories)
{
    // Neither data nor deeper exists yet, so the write has to create both levels.
    const std::string target = tmp / "data/deeper/settings.plist";
    ValueMap map{{"OPTION_SOUND", Value(false)}, {"IMAGECACHE_STD", Value(12)}, {"name", Value("미로")}};
    ASSERT_TRUE(files->writeValueMapToFile(map, target));
    EXPECT_EQ(files->getValueMapFromFile(target)["IMAGECACHE_STD"].asInt(), 12);

    // The new file replaces the old by rename: a second name of the old file keeps the old
    // text whole, where a write in place would have changed it under that name too.
    const std::string oldName = tmp / "data/old-link.plist";
    fs::create_hard_link(target, oldName);
    const std::string before = readFile(target);
    map["IMAGECACHE_STD"] = Value(13);
    ASSERT_TRUE(files->writeValueMapToFile(map, target));
    EXPECT_EQ(readFile(oldName), before);
    EXPECT_EQ(files->getValueMapFromFile(target)["IMAGECACHE_STD"].asInt(), 13);

    std::vector<std::string> names;
    // The old file's second name lies one level up in data, so it does not count here. A temporary
    // file left beside the target would be a second entry.
    for (const auto& e : fs::directory_iterator(tmp.path() / "data/deeper"))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"settings.plist"}) << "no temporary file is left behind";
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask drops the file-type bits and leaves the permissions, which must be right on the
    // file that was renamed into place.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(FileUtilsTest, AFailedWriteSaysSoAndLeavesNothing)
{
    // A regular file stands where the target needs a directory, so the write cannot even create
    // the parent.
    writeFile(tmp / "plain-file", "x");
    LogCapture log;
    EXPECT_FALSE(files->writeValueMapToFile({{"a", Value(1)}}, tmp / "plain-file/settings.plist"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("plain-file/settings.plist"), std::string::npos) << log.lines[0];

    // A directory where the file belongs: the rename fails and the temporary file goes.
    fs::create_directories(tmp.path() / "dir/settings.plist/inner");
    EXPECT_FALSE(files->writeValueMapToFile({{"a", Value(1)}}, tmp / "dir/settings.plist"));
    // The same capture is still running: one line from the first failure and one from this.
    EXPECT_EQ(log.lines.size(), 2u);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(tmp.path() / "dir"))
        ++entries;
    // The one entry is the settings.plist directory itself. The iterator does not descend, so
    // inner is not counted.
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(readFile(tmp / "plain-file"), "x");
}

} // namespace
