// The settings store on a real file in a temporary data directory: values across a restart,
// the trace of each change, a damaged file that is reported, kept and only replaced by a change,
// readings of values of another type, where the data directory is, two copies of the program
// writing one file, and a failing write said once per cause.
#include "engine/io/UserDefault.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/io/Plist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::UserDefault;
using engine::Value;

namespace {

// A directory of its own for each test, removed with all its content when the object is destroyed.
class TempDir {
  public:
    TempDir()
    {
        std::string tmpl = (fs::temp_directory_path() / "mirrowend-settings-XXXXXX").string();
        // mkdtemp fills in the X characters of tmpl itself and returns a pointer into it, so the
        // path is copied into path_ while tmpl still exists.
        path_ = ::mkdtemp(tmpl.data());
    }
    ~TempDir()
    {
        // An exception leaving a destructor would end the program, so a failed removal is taken as
        // an error code and dropped.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Reads in binary, so contents compare byte for byte. A file that cannot be opened gives "", the
// same as an empty one.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content and follows a link to its target. The file is closed when the
// statement ends, so the store can read it straight away.
void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Names of everything directly in the directory, files, links and directories alike. They are
// sorted because a directory is listed in no fixed order and the tests compare whole lists.
std::vector<std::string> entries(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Sets or removes an environment variable for one scope. Nested objects for the same variable
// unwind correctly, because each restores the value it found and they are destroyed in reverse
// order.
class EnvVar {
  public:
    EnvVar(const char* name, const char* value) : name_(name)
    {
        // Copied before the change, since setting a variable may invalidate the pointer getenv
        // gave.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    // Empty if the variable was not set, which is different from set to an empty string: the
    // destructor then removes it again.
    std::optional<std::string> old_;
};

// Reads a settings file without going through the store. Parse errors are ignored, and whatever is
// not a dictionary at its root comes back as an empty map.
engine::ValueMap readPlistFile(const fs::path& path)
{
    Value v = engine::readPlist(readFile(path), nullptr);
    return v.getType() == Value::Type::Map ? v.asMap() : engine::ValueMap();
}

// Points the one shared store at a new directory and collects its log lines and traces separately,
// so a test can tell a reported problem from a recorded change.
class UserDefaultTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        engine::setLogToStderr(false);
        engine::setLogSink([this](const std::string& line) { logs.push_back(line); });
        // A line without a space is kept whole, since npos + 1 is 0.
        engine::trace::setCapture([this](const std::string& line) {
            // Drop the time stamp: "T text".
            traces.push_back(line.substr(line.find(' ') + 1));
        });
        // Comes after both captures are in place, so that whatever the store reports from here on
        // is collected.
        restart();
    }
    void TearDown() override
    {
        // Both callbacks refer to this fixture, so they are unset before it is destroyed.
        engine::trace::setCapture(nullptr);
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
        // The store outlives the test and must not go on pointing at the directory that `dir` is
        // about to delete.
        UserDefault::setDataDirectory("");
    }
    // A new process: nothing loaded, the file read again on the next use.
    void restart() { UserDefault::setDataDirectory(dir.path().string()); }
    // Where the store keeps its values. Tests also create this path as a directory, a pipe or a
    // link.
    fs::path file() const { return dir.path() / "settings.plist"; }

    TempDir dir;
    UserDefault* store = UserDefault::getInstance();
    std::vector<std::string> logs;
    std::vector<std::string> traces;
};

TEST_F(UserDefaultTest, AFreshInstallationReadsDefaultsAndWritesNothing)
{
    EXPECT_EQ(store->getFilePath(), file().string());
    // A missing file is a normal start and not damage: each read gives the caller's default,
    // nothing is logged, and reading creates no file.
    EXPECT_EQ(store->getIntegerForKey("IMAGECACHE_STD", 1), 1);
    EXPECT_TRUE(store->getBoolForKey("OPTION_SOUND", true));
    EXPECT_FALSE(store->getBoolForKey("OPTION_MUSIC"));
    EXPECT_FLOAT_EQ(store->getFloatForKey("volume", 0.5f), 0.5f);
    EXPECT_EQ(store->getStringForKey("name", "none"), "none");
    EXPECT_TRUE(logs.empty());
    EXPECT_TRUE(entries(dir.path()).empty());
}

TEST_F(UserDefaultTest, ValuesSurviveARestartAndEachSetIsTraced)
{
    store->setIntegerForKey("IMAGECACHE_STD", 12);
    store->setBoolForKey("OPTION_SOUND", false);
    store->setBoolForKey("OPTION_MUSIC", true);
    store->setFloatForKey("volume", 0.1f);
    // The ampersand has to be escaped in the XML and the Korean text kept as it is, so this value
    // checks both directions.
    store->setStringForKey("name", "거울 a&b");
    EXPECT_EQ(traces, (std::vector<std::string>{"setting IMAGECACHE_STD 12", "setting OPTION_SOUND false",
                                                "setting OPTION_MUSIC true", "setting volume 0.1",
                                                "setting name 거울 a&b"}));

    // Without this the reads below could be answered from memory and would prove nothing about the
    // file.
    restart();
    EXPECT_EQ(store->getIntegerForKey("IMAGECACHE_STD", 1), 12);
    EXPECT_FALSE(store->getBoolForKey("OPTION_SOUND", true));
    EXPECT_TRUE(store->getBoolForKey("OPTION_MUSIC", false));
    // Compared exactly, not nearly: the short text 0.1 must read back as the very float that was
    // set.
    EXPECT_EQ(store->getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(store->getStringForKey("name"), "거울 a&b");
    EXPECT_NE(readFile(file()).find("<real>0.1</real>"), std::string::npos)
        << "the float is written in its short form";
    EXPECT_TRUE(logs.empty());
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"settings.plist"}) << "no temporary file is left";
}

TEST_F(UserDefaultTest, EachSetIsOnDiskAtOnceAndKeepsTheOtherValues)
{
    store->setIntegerForKey("IMAGECACHE_STD", 2);
    // The second set writes the file again, and the first value must still be in it.
    store->setBoolForKey("OPTION_MUSIC", false);
    // Read the file behind the store's back, as the next process would.
    std::string error;
    Value onDisk = engine::readPlist(readFile(file()), &error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(onDisk["IMAGECACHE_STD"].asInt(), 2);
    // The type is checked apart from the value, since a false stored as the integer 0 would lose
    // its kind in the file.
    EXPECT_EQ(onDisk["OPTION_MUSIC"].getType(), Value::Type::Bool);
    EXPECT_FALSE(onDisk["OPTION_MUSIC"].asBool());
}

TEST_F(UserDefaultTest, AnExistingFileIsLoadedOnceAndNotReadAgain)
{
    writeFile(file(), "<plist><dict><key>IMAGECACHE_STD</key><integer>7</integer></dict></plist>");
    restart();
    EXPECT_EQ(store->getIntegerForKey("IMAGECACHE_STD", 1), 7);
    // No restart follows, so the store must go on answering 7 from memory and not notice the new
    // content.
    writeFile(file(), "<plist><dict><key>IMAGECACHE_STD</key><integer>99</integer></dict></plist>");
    EXPECT_EQ(store->getIntegerForKey("IMAGECACHE_STD", 1), 7);
}

TEST_F(UserDefaultTest, ADamagedFileMeansDefaultsOneLineAndIsKeptUntilASet)
{
    // The fourth text has the letter O in its integer, so it is well-formed XML with a bad number.
    // The last one is given its length, 11, because it ends in three zero bytes that would
    // otherwise be cut off.
    const std::string cases[] = {
        "<plist><dict><key>IMAGECACHE_STD</key><integer>40</integer>", // cut off mid-write
        "",                                                            // emptied
        "<plist><array><integer>40</integer></array></plist>",         // not a dictionary
        "<plist><dict><key>IMAGECACHE_STD</key><integer>4O</integer></dict></plist>",
        std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), // some other file altogether
    };
    for (const std::string& bytes : cases) {
        // Frees the plain .corrupt name for this round; a file kept from the round before would
        // send the next one to a numbered name.
        fs::remove(dir.path() / "settings.plist.corrupt");
        writeFile(file(), bytes);
        restart();
        // Cleared after the restart, so the single line counted below comes from the reads, the
        // first of which loads the file.
        logs.clear();
        EXPECT_EQ(store->getIntegerForKey("IMAGECACHE_STD", 1), 1);
        EXPECT_TRUE(store->getBoolForKey("OPTION_SOUND", true));
        ASSERT_EQ(logs.size(), 1u) << "one line, however many reads";
        EXPECT_NE(logs[0].find(file().string()), std::string::npos) << logs[0];
        EXPECT_EQ(readFile(file()), bytes) << "reading leaves the damaged file alone";

        // The first change is what moves the damaged file aside; until then it stays in place for
        // someone to rescue.
        store->setBoolForKey("OPTION_SOUND", false);
        EXPECT_EQ(readFile(dir.path() / "settings.plist.corrupt"), bytes) << "the damaged file is kept aside";
        restart();
        EXPECT_FALSE(store->getBoolForKey("OPTION_SOUND", true));
        // Nothing is picked out of the damaged file: even the case that still shows a 40 reads as
        // the default after the new file is written.
        EXPECT_EQ(store->getIntegerForKey("IMAGECACHE_STD", 1), 1);
    }
}

TEST_F(UserDefaultTest, AnUnreadableFileMeansDefaultsAndOneLine)
{
    // A path that exists but is not a file must not be taken for a fresh installation, which would
    // log nothing.
    fs::create_directories(file()); // a directory where the file belongs cannot be read as one
    restart();
    EXPECT_EQ(store->getIntegerForKey("IMAGECACHE_STD", 1), 1);
    EXPECT_EQ(store->getStringForKey("x", "d"), "d");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(file().string()), std::string::npos) << logs[0];
}

TEST_F(UserDefaultTest, EveryDamagedFileIsKeptUpToTenThenTheOldestMakesRoom)
{
    // Each round damages the file, and the set then moves it aside and writes a good one. Twelve
    // rounds against room for ten force out two.
    for (int i = 1; i <= 12; ++i) {
        writeFile(file(), "damaged " + std::to_string(i));
        // Each kept file is older than the next, as files damaged in turn are.
        fs::last_write_time(file(), fs::file_time_type::clock::now() - std::chrono::hours(100 - i));
        restart();
        store->setIntegerForKey("IMAGECACHE_STD", i + 1);
    }
    std::vector<std::string> kept;
    for (const auto& name : entries(dir.path()))
        if (name != "settings.plist") kept.push_back(readFile(dir.path() / name));
    // Both lists are sorted as text, where "damaged 10" comes before "damaged 3"; what matters is
    // that they are sorted alike.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected;
    for (int i = 3; i <= 12; ++i)
        expected.push_back("damaged " + std::to_string(i));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected) << "the two oldest make room, the ten newest are all kept";
    // Round 11 takes the name that round 1 gives up, and round 12 that of round 2. A kept file's
    // number therefore says nothing about its age.
    EXPECT_EQ(readFile(dir.path() / "settings.plist.corrupt"), "damaged 11") << "the oldest's name is reused";
    EXPECT_EQ(readFile(dir.path() / "settings.plist.corrupt-2"), "damaged 12");
}

TEST_F(UserDefaultTest, TemporaryFilesOfAnInterruptedWriteAreRemovedAtStart)
{
    writeFile(file(), "<plist><dict><key>IMAGECACHE_STD</key><integer>4</integer></dict></plist>");
    // The two names to be removed end in six letters or digits, the one to be kept in five, so
    // matching on the prefix alone would delete too much.
    writeFile(dir.path() / "settings.plist.tmp-Ab12Cd", "");
    writeFile(dir.path() / "settings.plist.tmp-x9Y8z7", "<plist><dict><key>IMAGECACHE_STD</key>");
    writeFile(dir.path() / "settings.plist.tmp-notes", "someone else's"); // not a name a write leaves
    restart();
    EXPECT_EQ(store->getIntegerForKey("IMAGECACHE_STD", 1), 4);
    // The settings file itself must come through the cleaning untouched, along with the foreign
    // file.
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"settings.plist", "settings.plist.tmp-notes"}));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("Removed 2 unfinished settings files"), std::string::npos) << logs[0];
}

TEST_F(UserDefaultTest, OnlyARegularFileOfAtMostOneMebibyteIsRead)
{
    // Each would hang the start, or read without end, if it were read as a file.
    struct Case {
        const char* what;
        // A function and not a finished file, because all cases use the same path and each may be
        // made only when its turn comes.
        std::function<void()> make;
    };
    // The big file holds 2 << 20 = 2,097,152 characters, twice the limit, inside an otherwise
    // valid plist, so only its size can be the reason for refusing it.
    const Case cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0); }},
        {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", file()); }},
        {"two mebibytes",
         [&] {
             writeFile(file(), "<plist><dict><key>a</key><string>" + std::string(2 << 20, 'x') +
                                   "</string></dict></plist>");
         }},
    };
    for (const Case& c : cases) {
        std::error_code ec;
        for (const auto& name : entries(dir.path()))
            fs::remove(dir.path() / name, ec);
        c.make();
        restart();
        // Drops whatever the restart logged, so that the count below is that of the read alone.
        logs.clear();
        EXPECT_EQ(store->getIntegerForKey("IMAGECACHE_STD", 1), 1) << c.what;
        ASSERT_EQ(logs.size(), 1u) << c.what;
        EXPECT_NE(logs[0].find("is corrupt"), std::string::npos) << c.what << ": " << logs[0];
        // A set must work here too: the pipe, link or big file is moved aside and a regular file
        // takes its place.
        store->setIntegerForKey("IMAGECACHE_STD", 2);
        restart();
        EXPECT_EQ(store->getIntegerForKey("IMAGECACHE_STD", 1), 2) << c.what;
        // symlink_status looks at the kept entry itself, so a link counts as kept without being
        // followed.
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir.path() / "settings.plist.corrupt"))) << c.what;
    }
}

TEST_F(UserDefaultTest, ALinkedFileIsWrittenThroughAndTheLinkKept)
{
    fs::create_directories(dir.path() / "elsewhere");
    const fs::path target = dir.path() / "elsewhere" / "real.plist";
    writeFile(target, "<plist><dict><key>IMAGECACHE_STD</key><integer>3</integer></dict></plist>");
    // A relative target is resolved from the directory holding the link, so this leads to
    // `target`.
    fs::create_symlink("elsewhere/real.plist", file());
    restart();
    EXPECT_EQ(store->getIntegerForKey("IMAGECACHE_STD", 1), 3);
    // Replacing the path itself with a new file would turn the link into a plain file and leave
    // the target at 3.
    store->setIntegerForKey("IMAGECACHE_STD", 9);
    ASSERT_TRUE(fs::is_symlink(file())) << "the link is kept";
    restart();
    EXPECT_EQ(store->getIntegerForKey("IMAGECACHE_STD", 1), 9);
    EXPECT_EQ(readPlistFile(target)["IMAGECACHE_STD"].asInt(), 9) << "the target holds the change";

    // Damaged behind the link: kept aside beside the target, and the link still leads there.
    writeFile(target, "damaged");
    restart();
    store->setIntegerForKey("IMAGECACHE_STD", 5);
    EXPECT_TRUE(fs::is_symlink(file()));
    // The kept copy belongs next to the real file, and the link must not be what gets moved.
    EXPECT_EQ(readFile(dir.path() / "elsewhere" / "real.plist.corrupt"), "damaged");
    EXPECT_EQ(readPlistFile(target)["IMAGECACHE_STD"].asInt(), 5);
}

// Runs `check` as a user who may not read a file it does not own (as root, in a child process
// that gives up root); gives what it found wrong, or "".
std::string asUnprivileged(const fs::path& dir, const std::function<std::string()>& check)
{
    // An ordinary user is already refused by the file's mode, so no child process is needed.
    if (::getuid() != 0) return check();
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    pid_t pid = ::fork();
    // The child has its own copy of the memory and can report only through the pipe. It leaves by
    // _exit, which runs no destructors, so the parent's temporary directory is not deleted from
    // under it.
    if (pid == 0) {
        ::close(fds[0]);
        // The answer if one of the steps below fails, so that a check that never ran does not look
        // like a success.
        std::string problem = "could not give up root";
        // The order matters: changing the owner and the group both need root, so setuid comes
        // last. The child must own the directory to be able to create files there.
        if (::chown(dir.c_str(), 65534, 65534) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0)
            problem = check();
        (void)!::write(fds[1], problem.data(), problem.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string problem;
    char buf[512];
    // Reads until the child's end is closed, so a message longer than the buffer arrives whole.
    // The parent closed its own write end first; otherwise this read would never see the end.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        problem.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return problem;
}

TEST_F(UserDefaultTest, AFileThatCannotBeReadIsNeitherMovedNorWrittenOver)
{
    const std::string saved = "<plist><dict><key>IMAGECACHE_STD</key><integer>40</integer></dict></plist>";
    writeFile(file(), saved);
    // With no permission bits even the owner is refused, but root is not, hence the helper below.
    ASSERT_EQ(::chmod(file().c_str(), 0), 0);
    // Returns text instead of using test macros, because a failure noted in a child process would
    // not reach the parent's result.
    std::string problem = asUnprivileged(dir.path(), [&]() -> std::string {
        restart();
        logs.clear();
        traces.clear();
        if (store->getIntegerForKey("IMAGECACHE_STD", 1) != 1) return "not the default";
        store->setIntegerForKey("IMAGECACHE_STD", 2);
        // The new value is held in memory although it could not be saved, so the player's choice
        // lasts until the program ends.
        if (store->getIntegerForKey("IMAGECACHE_STD", 1) != 2) return "the change is not kept for the run";
        if (entries(dir.path()) != std::vector<std::string>{"settings.plist"}) return "the file was moved";
        if (!traces.empty()) return "a write that did not happen is traced: " + traces[0];
        // Two lines exactly: one from loading the file, one from the set that could not be saved.
        if (logs.size() != 2 || logs[0].find("cannot be read") == std::string::npos ||
            logs[1].find("IMAGECACHE_STD is not saved") == std::string::npos)
            return "the log does not say so: " + (logs.empty() ? std::string() : logs[0]);
        return "";
    });
    EXPECT_EQ(problem, "");
    // Gives read permission back so that the content can be compared with what was saved.
    ASSERT_EQ(::chmod(file().c_str(), 0644), 0);
    EXPECT_EQ(readFile(file()), saved) << "nothing is lost";
}

TEST_F(UserDefaultTest, AFailedWriteIsLoggedAndNotTraced)
{
    // A regular file stands where a parent directory is needed, so the data directory cannot be
    // created, not even by root.
    writeFile(dir.path() / "plain-file", "");
    UserDefault::setDataDirectory((dir.path() / "plain-file" / "mirrowend").string());
    store->setIntegerForKey("IMAGECACHE_STD", 3);
    // The message is evaluated only if the check fails, and then there is a first trace to show.
    EXPECT_TRUE(traces.empty()) << traces[0];
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs.back().find("IMAGECACHE_STD is not saved"), std::string::npos) << logs.back();
}

TEST_F(UserDefaultTest, ValuesOfAnotherTypeReadAsTheDefaultUnlessExact)
{
    writeFile(
        file(),
        "<plist><dict>"
        "<key>int0</key><integer>0</integer><key>int2</key><integer>2</integer>"
        "<key>huge</key><integer>10000000000</integer>"
        "<key>whole</key><real>3.0</real><key>half</key><real>2.5</real>"
        "<key>yes</key><true/><key>text5</key><string>5</string><key>texttrue</key><string>true</string>"
        "<key>dict</key><dict/>"
        "</dict></plist>");
    restart();
    struct Case {
        const char* key;
        int asInt;                  // asked with the default -1
        // Each key is asked with both defaults. A stored answer gives the same result twice, while
        // a value that is no boolean repeats the default it was given.
        std::optional<bool> asBool; // none: reads as whichever default is asked for
        float asFloat;              // asked with the default 9.5
        const char* asString;       // asked with the default "d"
    };
    // A value converts only if nothing is lost: 3.0 reads as the integer 3, but 2.5 does not, nor
    // does 10000000000, which is above the int limit of 2147483647. Integers read as booleans,
    // with any number but 0 being true, yet a boolean does not read as a number, and text is never
    // parsed.
    const Case cases[] = {
        {"int0", 0, false, 0.0f, "d"},          {"int2", 2, true, 2.0f, "d"},
        {"huge", -1, true, 1e10f, "d"},         {"whole", 3, std::nullopt, 3.0f, "d"},
        {"half", -1, std::nullopt, 2.5f, "d"},  {"yes", -1, true, 9.5f, "d"},
        {"text5", -1, std::nullopt, 9.5f, "5"}, {"texttrue", -1, std::nullopt, 9.5f, "true"},
        {"dict", -1, std::nullopt, 9.5f, "d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store->getIntegerForKey(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(store->getBoolForKey(c.key, false), c.asBool.value_or(false)) << c.key;
        EXPECT_EQ(store->getBoolForKey(c.key, true), c.asBool.value_or(true)) << c.key;
        EXPECT_FLOAT_EQ(store->getFloatForKey(c.key, 9.5f), c.asFloat) << c.key;
        EXPECT_EQ(store->getStringForKey(c.key, "d"), c.asString) << c.key;
    }
    // A value of the wrong type is not damage to the file, so falling back to the default is
    // silent.
    EXPECT_TRUE(logs.empty());
}

TEST_F(UserDefaultTest, TheDataDirectoryFollowsTheEnvironment)
{
    UserDefault::setDataDirectoryName("somegame");
    // Takes back the directory given by SetUp, so that the environment decides from here on.
    UserDefault::setDataDirectory("");
    {
        EnvVar xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(UserDefault::getDataDirectory(), "/xdg/data/somegame");
        EXPECT_EQ(store->getFilePath(), "/xdg/data/somegame/settings.plist");
    }
    {
        EnvVar xdg("XDG_DATA_HOME", nullptr);
        // With XDG_DATA_HOME removed, the directory is built from HOME, adding .local/share and
        // then the name set above.
        EnvVar home("HOME", "/home/player");
        EXPECT_EQ(UserDefault::getDataDirectory(), "/home/player/.local/share/somegame");
        EnvVar relative("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(UserDefault::getDataDirectory(), "/home/player/.local/share/somegame")
            << "a relative XDG_DATA_HOME is ignored";
        // A directory given outright is used as it stands, without the name "somegame" added.
        UserDefault::setDataDirectory("/given/dir");
        EXPECT_EQ(UserDefault::getDataDirectory(), "/given/dir") << "--data-dir wins";
    }
}

TEST_F(UserDefaultTest, ASetIntoAMissingDirectoryCreatesIt)
{
    // Neither "new" nor "mirrowend" exists yet, so the set has to create two levels.
    UserDefault::setDataDirectory((dir.path() / "new/mirrowend").string());
    store->setIntegerForKey("IMAGECACHE_STD", 3);
    // Giving the same directory again acts as a restart, so the value read next comes from the
    // file.
    UserDefault::setDataDirectory((dir.path() / "new/mirrowend").string());
    EXPECT_EQ(store->getIntegerForKey("IMAGECACHE_STD", 1), 3);
    EXPECT_TRUE(logs.empty());
}

// Another copy of the program writes the file between this copy's writes.
void otherCopyWrites(const fs::path& file, const std::string& dict)
{
    writeFile(file, "<plist><dict>" + dict + "</dict></plist>");
}

TEST_F(UserDefaultTest, EachWriteMergesWithWhatAnotherCopyStored)
{
    UserDefault::setKeepsLargest("IMAGECACHE_STD");
    // This copy started on the file and was idle while another cleared sixty levels.
    otherCopyWrites(file(), "<key>IMAGECACHE_STD</key><integer>1</integer>");
    restart();
    EXPECT_EQ(store->getIntegerForKey("IMAGECACHE_STD", 1), 1);
    otherCopyWrites(file(), "<key>IMAGECACHE_STD</key><integer>61</integer><key>OPTION_MUSIC</key><true/>");

    store->setBoolForKey("OPTION_MUSIC", false);
    engine::ValueMap onDisk = readPlistFile(file());
    EXPECT_EQ(onDisk["IMAGECACHE_STD"].asInt(), 61) << "the other copy's progress stays";
    EXPECT_FALSE(onDisk["OPTION_MUSIC"].asBool()) << "the last change of a switch wins";
    EXPECT_EQ(store->getIntegerForKey("IMAGECACHE_STD", 1), 61) << "and this copy now reads it";

    // This copy clears a level the other passed long ago: the saved level does not go down.
    traces.clear();
    store->setIntegerForKey("IMAGECACHE_STD", 4);
    EXPECT_EQ(readPlistFile(file())["IMAGECACHE_STD"].asInt(), 61);
    EXPECT_EQ(traces, std::vector<std::string>{"setting IMAGECACHE_STD 61"})
        << "the trace shows what is stored";

    // The other copy switches the music on again after this one's change: a later write of
    // another key here keeps that, as it is the last change.
    otherCopyWrites(file(), "<key>IMAGECACHE_STD</key><integer>70</integer><key>OPTION_MUSIC</key><true/>");
    store->setBoolForKey("OPTION_SOUND", false);
    onDisk = readPlistFile(file());
    EXPECT_TRUE(onDisk["OPTION_MUSIC"].asBool());
    EXPECT_EQ(onDisk["IMAGECACHE_STD"].asInt(), 70);
    EXPECT_FALSE(onDisk["OPTION_SOUND"].asBool());
    store->setIntegerForKey("IMAGECACHE_STD", 71);
    EXPECT_EQ(readPlistFile(file())["IMAGECACHE_STD"].asInt(), 71) << "a larger level is stored";
    EXPECT_TRUE(logs.empty()) << logs[0];
}

TEST_F(UserDefaultTest, AFileDamagedDuringARunKeepsWhatTheRunKnew)
{
    otherCopyWrites(file(), "<key>IMAGECACHE_STD</key><integer>40</integer>");
    restart();
    EXPECT_EQ(store->getIntegerForKey("IMAGECACHE_STD", 1), 40);
    writeFile(file(), "<plist><dict><key>IMAGECACHE_STD</key><integer>4"); // cut short by something else
    store->setBoolForKey("OPTION_MUSIC", false);
    EXPECT_EQ(readFile(dir.path() / "settings.plist.corrupt"),
              "<plist><dict><key>IMAGECACHE_STD</key><integer>4");
    engine::ValueMap onDisk = readPlistFile(file());
    EXPECT_EQ(onDisk["IMAGECACHE_STD"].asInt(), 40) << "the level read at the start is written again";
    EXPECT_FALSE(onDisk["OPTION_MUSIC"].asBool());
}

// Real processes on one directory, each writing its own key and a growing level as fast as it
// can: with the directory's lock no write is lost in between another's reading and writing.
TEST_F(UserDefaultTest, CopiesWritingAtOnceLoseNothing)
{
    constexpr int kCopies = 4, kWrites = 50;
    std::vector<pid_t> children;
    for (int c = 0; c < kCopies; ++c) {
        pid_t pid = ::fork();
        if (pid == 0) {
            engine::setLogSink(nullptr);
            engine::trace::setCapture(nullptr);
            UserDefault::setKeepsLargest("IMAGECACHE_STD");
            UserDefault::setDataDirectory(dir.path().string());
            for (int i = 1; i <= kWrites; ++i) {
                store->setIntegerForKey("copy" + std::to_string(c), i);
                store->setIntegerForKey("IMAGECACHE_STD", c * 1000 + i);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    engine::ValueMap onDisk = readPlistFile(file());
    for (int c = 0; c < kCopies; ++c)
        EXPECT_EQ(onDisk["copy" + std::to_string(c)].asInt(), kWrites) << "copy " << c;
    EXPECT_EQ(onDisk["IMAGECACHE_STD"].asInt(), (kCopies - 1) * 1000 + kWrites);
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"settings.plist"});
}

// A browser page writes its own copy of the storage and shares it later: its changes stay its
// own until they are merged into what the other pages stored meanwhile.
TEST_F(UserDefaultTest, AChangeSharedLaterIsMergedIntoTheSharedCopy)
{
    UserDefault::setKeepsLargest("IMAGECACHE_STD");
    UserDefault::setSharedLater(true);
    store->setIntegerForKey("IMAGECACHE_STD", 5);
    store->setBoolForKey("OPTION_MUSIC", false);
    // The shared copy, read in over the page's file: another page cleared more meanwhile.
    otherCopyWrites(file(), "<key>IMAGECACHE_STD</key><integer>9</integer><key>OPTION_SOUND</key><false/>");
    store->mergeShared();
    engine::ValueMap onDisk = readPlistFile(file());
    EXPECT_EQ(onDisk["IMAGECACHE_STD"].asInt(), 9);
    EXPECT_FALSE(onDisk["OPTION_MUSIC"].asBool()) << "this page's change is kept";
    EXPECT_FALSE(onDisk["OPTION_SOUND"].asBool()) << "the other page's change is kept";

    // A value this page could not read is kept in a copy by the shared write, as the page's own
    // file is read over by the shared one before it.
    otherCopyWrites(file(), "<key>IMAGECACHE_STD</key><real>99.5</real>");
    restart();
    EXPECT_EQ(store->getIntegerForKey("IMAGECACHE_STD", 1), 1);
    store->setIntegerForKey("IMAGECACHE_STD", 3);
    EXPECT_FALSE(fs::exists(file().string() + ".corrupt"));
    otherCopyWrites(file(), "<key>IMAGECACHE_STD</key><real>99.5</real>");
    store->mergeShared();
    EXPECT_EQ(readPlistFile(file().string() + ".corrupt")["IMAGECACHE_STD"].asDouble(), 99.5);
    EXPECT_EQ(readPlistFile(file())["IMAGECACHE_STD"].asInt(), 3)
        << "a value that could not be read never wins";

    // Merged once, the change is settled: the other page's later switch is not undone.
    otherCopyWrites(file(), "<key>IMAGECACHE_STD</key><integer>9</integer><key>OPTION_MUSIC</key><true/>");
    store->mergeShared();
    EXPECT_TRUE(store->getBoolForKey("OPTION_MUSIC", false));
    EXPECT_TRUE(readPlistFile(file())["OPTION_MUSIC"].asBool());
    UserDefault::setSharedLater(false);
}

TEST_F(UserDefaultTest, AValueThatCouldNotBeReadIsKeptInACopyBeforeItIsReplaced)
{
    const std::string values[] = {"<string>37</string>", "<true/>", "<real>nan</real>", "<real>2.5</real>",
                                  "<dict/>"};
    for (const std::string& value : values) {
        for (const auto& name : entries(dir.path()))
            fs::remove(dir.path() / name);
        const std::string bytes = "<plist><dict><key>IMAGECACHE_STD</key>" + value +
                                  "<key>OPTION_SOUND</key><false/></dict></plist>";
        writeFile(file(), bytes);
        restart();
        EXPECT_EQ(store->getIntegerForKey("IMAGECACHE_STD", 1), 1) << value;
        store->setBoolForKey("OPTION_MUSIC", false);
        EXPECT_FALSE(fs::exists(dir.path() / "settings.plist.corrupt"))
            << value << ": no other key's write copies";
        store->setIntegerForKey("IMAGECACHE_STD", 2);
        const Value stored = readPlistFile(file().string() + ".corrupt")["IMAGECACHE_STD"];
        const Value original = engine::readPlist(bytes, nullptr)["IMAGECACHE_STD"];
        EXPECT_EQ(stored.getType(), original.getType()) << value << ": the copy holds the value";
        EXPECT_EQ(stored.asString(), original.asString()) << value;
        restart();
        EXPECT_EQ(store->getIntegerForKey("IMAGECACHE_STD", 1), 2) << value;
        EXPECT_FALSE(store->getBoolForKey("OPTION_SOUND", true)) << value << ": the rest of the file stays";
        store->setIntegerForKey("IMAGECACHE_STD", 3);
        EXPECT_EQ(entries(dir.path()).size(), 2u) << value << ": one copy, made once";
    }
}

TEST_F(UserDefaultTest, AFailingWriteIsSaidOncePerCause)
{
    writeFile(dir.path() / "plain-file", "");
    const std::string dataDir = (dir.path() / "plain-file" / "mirrowend").string();
    UserDefault::setDataDirectory(dataDir);
    for (int level = 2; level <= 11; ++level) {
        store->setIntegerForKey("IMAGECACHE_STD", level);
        store->setStringForKey("PLAY_PATH", std::to_string(level) + " 0,0 0,1");
    }
    ASSERT_EQ(logs.size(), 1u) << "twenty failed writes, one cause";
    EXPECT_NE(logs[0].find("IMAGECACHE_STD is not saved"), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find("plain-file"), std::string::npos) << logs[0];
    EXPECT_EQ(store->getIntegerForKey("IMAGECACHE_STD", 1), 11) << "the run keeps its changes";

    // The cause goes: the next write saves everything and says so.
    fs::remove(dir.path() / "plain-file");
    store->setBoolForKey("OPTION_MUSIC", false);
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_NE(logs[1].find("saved again"), std::string::npos) << logs[1];
    UserDefault::setDataDirectory(dataDir);
    EXPECT_EQ(store->getIntegerForKey("IMAGECACHE_STD", 1), 11);
    EXPECT_EQ(store->getStringForKey("PLAY_PATH"), "11 0,0 0,1");

    // Another cause is said again, once.
    fs::remove_all(dir.path() / "plain-file");
    writeFile(dir.path() / "plain-file", "");
    for (int i = 0; i < 5; ++i)
        store->setBoolForKey("OPTION_SOUND", i % 2 == 0);
    EXPECT_EQ(logs.size(), 3u);
}

TEST_F(UserDefaultTest, ALinkThatLeadsNowhereIsNamedAndKept)
{
    // A loop of links holds nothing: it is named, kept aside, and the settings are saved.
    fs::create_symlink("settings.plist", file());
    restart();
    EXPECT_EQ(store->getIntegerForKey("IMAGECACHE_STD", 1), 1);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("loop of symbolic links"), std::string::npos) << logs[0];
    store->setIntegerForKey("IMAGECACHE_STD", 2);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "settings.plist.corrupt"));
    EXPECT_EQ(fs::read_symlink(dir.path() / "settings.plist.corrupt"), "settings.plist");
    EXPECT_EQ(readPlistFile(file())["IMAGECACHE_STD"].asInt(), 2);

    // A link into a directory that is not there (a drive not mounted) is left as it is.
    for (const auto& name : entries(dir.path()))
        fs::remove(dir.path() / name);
    const fs::path away = dir.path() / "unmounted" / "settings.plist";
    fs::create_symlink(away, file());
    restart();
    logs.clear();
    traces.clear();
    EXPECT_EQ(store->getIntegerForKey("IMAGECACHE_STD", 1), 1);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("is a link to " + away.string()), std::string::npos) << logs[0];
    for (int level = 2; level < 6; ++level)
        store->setIntegerForKey("IMAGECACHE_STD", level);
    EXPECT_EQ(logs.size(), 2u) << "one line for the writes that do not happen";
    EXPECT_TRUE(traces.empty()) << traces[0];
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"settings.plist"});
    EXPECT_TRUE(fs::is_symlink(file()));

    // Once the directory is there, the next write creates the file behind the link.
    fs::create_directories(away.parent_path());
    store->setIntegerForKey("IMAGECACHE_STD", 7);
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(readPlistFile(away)["IMAGECACHE_STD"].asInt(), 7);
}

} // namespace
