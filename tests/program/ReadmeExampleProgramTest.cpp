// The README's trace example, run as it is written there: the command's script goes in, and the
// lines printed below it must be what the program prints.
#include "ProgramRun.h"

#include <fstream>
#include <sstream>

namespace {

using ReadmeExampleProgramTest = ProgramRun;

// The text between the first pair of single quotes, with printf's "\n" turned into line ends.
std::string printfScript(const std::string& command)
{
    size_t open = command.find('\'');
    size_t close = command.find('\'', open + 1);
    if (open == std::string::npos || close == std::string::npos) return "";
    std::string quoted = command.substr(open + 1, close - open - 1), script;
    for (size_t i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == '\\' && i + 1 < quoted.size() && quoted[i + 1] == 'n') {
            script += '\n';
            ++i;
        } else {
            script += quoted[i];
        }
    }
    return script;
}

TEST_F(ReadmeExampleProgramTest, TheTraceExamplePrintsWhatTheReadmeShows)
{
    std::ifstream readme(std::string(MIRROWEND_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(readme) << "README.md not found in " << MIRROWEND_SOURCE_DIR;
    const std::string prompt = "    $ printf '";
    std::string line, command;
    std::vector<std::string> expected;
    while (std::getline(readme, line)) {
        if (command.empty()) {
            if (line.rfind(prompt, 0) == 0) command = line.substr(4);
        } else if (line.rfind("    ", 0) == 0) {
            expected.push_back(line.substr(4));
        } else {
            break;
        }
    }
    ASSERT_FALSE(command.empty()) << "README.md has no example starting with \"" << prompt << "\"";
    ASSERT_FALSE(expected.empty()) << "README.md's example shows no output: " << command;
    const std::string program = "| mirrowend ";
    size_t at = command.find(program);
    ASSERT_NE(at, std::string::npos) << "the example does not pipe into mirrowend: " << command;

    auto r = run(command.substr(at + program.size()), printfScript(command));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.lines(), expected) << "README.md's trace example no longer matches; the program printed:\n"
                                   << r.out;
}

} // namespace
