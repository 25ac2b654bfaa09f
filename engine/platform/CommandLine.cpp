// The command line: the usage text, the engine's options and the application's own, read into
// ApplicationOptions, and the bad ones reported or (in a page) dropped.
#include "engine/platform/CommandLine.h"

#include "engine/core/ParseInteger.h"
#include "engine/platform/WebPage.h"

#include <climits>
#include <cstdio>

namespace engine::detail {

// What the program is, from its delegate at the start of the run.
ApplicationInfo& info()
{
    // The one instance is made at the first call and handed out by reference, so whoever fills it
    // changes what usage and parseCommandLine read afterwards. Its languages and options have to
    // be in place before the command line is parsed.
    static ApplicationInfo i;
    return i;
}
const char* name()
{
    // The pointer leads into info().name and holds only until that string is changed.
    return info().name.c_str();
}

namespace {

// "  --option ARG" in a column, then its meaning.
std::string usageLine(const std::string& option, const std::string& meaning)
{
    // "  --seed N" is 10 characters long and gets 9 spaces, so its meaning starts after 19. An
    // option that fills the column still gets one space, and an empty option gives a continuation
    // line under the meaning above.
    std::string line = "  " + option;
    line.append(line.size() < 19 ? 19 - line.size() : 1, ' ');
    return line + meaning + "\n";
}

// Puts `last` instead of the separator before the final language: en, fr and de with ", " and " or
// " give "en, fr or de". A single language stands alone.
std::string languageList(const char* separator, const char* last)
{
    const auto& languages = info().languages;
    std::string list;
    for (size_t i = 0; i < languages.size(); ++i) {
        if (i > 0) list += i + 1 == languages.size() ? last : separator;
        list += languages[i].first;
    }
    return list;
}

// Compares whole strings, case included, so only a spelling that languageList shows is accepted.
bool offersLanguage(const std::string& value)
{
    for (const auto& language : info().languages)
        if (language.first == value) return true;
    return false;
}

std::string usage()
{
    const std::string dir = info().dataDirectoryName;
    std::string text = "Usage: " + info().name + " [options]\n";
    text +=
        usageLine("--window WxH", "window size in screen points (default: 9:16, 90 % of the screen height);");
    text += usageLine("", "with --headless the frame in pixels (default 540x960)");
    text += usageLine("--headless", "no display: a simulated clock (one frame = 1/fps s), silent audio, and");
    text += usageLine("", "drawing only for a script's shot; without --script it runs one frame");
    text += usageLine("--script FILE|-", "play the commands in FILE ('-': standard input), then exit");
    text += usageLine("--trace", "one line per happening on standard output: \"T TEXT\", T in seconds");
    // The --lang branch of parseCommandLine has the same condition, so the help shows the option
    // only where it is understood.
    if (!info().languages.empty())
        text += usageLine("--lang " + languageList("|", "|"), "the language, instead of the device's");
    text += usageLine("--seed N", "seed of the random source (default: a fresh one each run)");
    text += usageLine("--data-dir DIR", "directory of settings.plist (default $XDG_DATA_HOME/" + dir + ",");
    text += usageLine("", "else ~/.local/share/" + dir + ")");
    text += usageLine("--fps N", "frames per second, 1 to 1000 (default 60): the headless step and the");
    text += usageLine("", "window's pace");
    text += usageLine("--fixed-step", "in a window too, each frame is 1/fps s of game time, as headless (a");
    text += usageLine("", "scripted window run then shows the frames a headless run shoots)");
    for (const auto& option : info().options)
        text += usageLine(option.argument.empty() ? option.name : option.name + " " + option.argument,
                          option.help);
    text += usageLine("--help", "this text");
    text += usageLine("--version", "the version");
    text += "Script commands, one a line, '#' starts a comment (X Y: design units from the lower-left\n"
            "corner of the visible area, y up):\n"
            "  wait S | down X Y | move X Y | up X Y | tap X Y | drag X1 Y1 X2 Y2 [... Xn Yn] [over S]\n"
            "  (each touch may end with 'finger N', 1 to 10: a second finger is finger 2) |\n"
            "  key NAME (back, left, right, up, down, home, end, pageup, pagedown, backspace, enter,\n"
            "  space, r, h, f1) | wheel N | background | foreground | shot FILE.png | quit\n";
    return text;
}

// The application's option of that name; a flag given a value ("--flag=x") is none.
const ApplicationOption* applicationOption(const std::string& name, bool inlineValue)
{
    // The engine's own branches are tried before this search, so an application option sharing an
    // engine name is reached only where that branch declines, as for "--trace=x".
    for (const auto& option : info().options)
        if (option.name == name && (!inlineValue || !option.argument.empty())) return &option;
    return nullptr;
}

} // namespace

std::string& lastBadOption()
{
    static std::string message;
    return message;
}

int badOption(const std::string& message)
{
    // The message may quote the user's words; passed as an argument, a '%' in it is printed as it
    // stands.
    std::fprintf(stderr, "%s: %s (see --help)\n", name(), message.c_str());
    // Kept for ignoreOption, which hands it to the page after this call has returned.
    lastBadOption() = message;
    return 2;
}

// Walks the words once and writes each accepted engine option into o straight away. A later repeat
// therefore replaces the earlier value, and a bad option, which ends the walk, leaves those before
// it applied. fpsGiven is only set to true here, so the caller has to start it as false.
int parseCommandLine(int argc, char** argv, ApplicationOptions& o, bool& fpsGiven,
                     std::pair<int, int>& culprit)
{
    for (int i = 1; i < argc; ++i) {
        const int first = i;
        // Wherever the option stops, these are its words.
        struct Mark {
            // A reference to i, read when mark is destroyed, on a return as well as at the end of
            // a pass before ++i. "--fps 0" at words 3 and 4 gives {3, 4}, "--fps=0" at word 3
            // gives {3, 3}.
            const int& at;
            int first;
            std::pair<int, int>& culprit;
            ~Mark() { culprit = {first, at}; }
        } mark{i, first, culprit};
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // Position 0 makes rfind a test of the beginning only. The split is at the first '=', so
        // "--data-dir=a=b" keeps "a=b" as its value.
        if (arg.rfind("--", 0) == 0) {
            size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                inlineValue = true;
            }
        }
        // The next word is the value, unless it is the next option: "--script --trace" lacks a file.
        auto takesValue = [&]() {
            // "--script=" counts as having a value, though an empty one, which is why some
            // branches test value.empty() as well.
            if (inlineValue) return true;
            // Only two dashes mark an option, so "-" for standard input passes as a value. When
            // nothing is taken, i stays put and the culprit is the option alone.
            if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0) return false;
            value = argv[++i];
            return true;
        };
        // A flag with an inline value matches none of the flag branches: "--headless=1" ends as an
        // unknown option unless the application takes it.
        auto flag = [&]() { return !inlineValue; };

        if (arg == "--help" && flag()) {
            // The text contains a plain '%' ("90 %"), so it must not be used as a printf format.
            std::fputs(usage().c_str(), stdout);
            return 0;
        }
        if (arg == "--version" && flag()) {
            std::printf("%s %s\n", name(), info().version.c_str());
            return 0;
        }
        if (arg == "--headless" && flag()) {
            o.headless = true;
        } else if (arg == "--trace" && flag()) {
            o.trace = true;
        } else if (arg == "--fixed-step" && flag()) {
            o.fixedStep = true;
        } else if (arg == "--window") {
            if (!takesValue()) return badOption("--window needs a size WxH");
            // "800x600" splits at index 3 into 800 and 600. Both sides are limited to
            // kMaxWindowSide before they are narrowed to int.
            size_t x = value.find_first_of("xX");
            long long w = 0, h = 0;
            if (x == std::string::npos || !parseInteger(value.substr(0, x), 1, kMaxWindowSide, w) ||
                !parseInteger(value.substr(x + 1), 1, kMaxWindowSide, h))
                return badOption("--window needs WxH with sides from 1 to " + std::to_string(kMaxWindowSide) +
                                 ", not '" + value + "'");
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (arg == "--script") {
            if (!takesValue() || value.empty()) return badOption("--script needs a file (or -)");
            o.scriptPath = value;
        } else if (arg == "--lang" && !info().languages.empty()) {
            if (!takesValue() || !offersLanguage(value))
                return badOption("--lang needs " + languageList(", ", " or ") +
                                 (value.empty() ? std::string() : ", not '" + value + "'"));
            o.lang = value;
        } else if (arg == "--seed") {
            long long s = 0;
            if (!takesValue() || !parseInteger(value, 0, LLONG_MAX, s))
                return badOption("--seed needs a whole number of 0 or more" +
                                 (value.empty() ? std::string() : ", not '" + value + "'"));
            o.seed = s;
        } else if (arg == "--data-dir") {
            if (!takesValue() || value.empty()) return badOption("--data-dir needs a directory");
            o.dataDir = value;
        } else if (arg == "--fps") {
            long long f = 0;
            if (!takesValue() || !parseInteger(value, 1, 1000, f))
                return badOption("--fps needs a whole number from 1 to 1000" +
                                 (value.empty() ? std::string() : ", not '" + value + "'"));
            o.fps = static_cast<int>(f);
            // windowedFrame paces by 1/fps only when this is set, and by the director's animation
            // interval otherwise.
            fpsGiven = true;
        } else if (const ApplicationOption* own = applicationOption(arg, inlineValue)) {
            if (!own->argument.empty()) takesValue(); // a missing value reaches the handler as ""
            // A handler refuses a value by returning false with its message in error. An option
            // without a handler is accepted and nothing more is done.
            if (std::string error; own->take && !own->take(value, error)) return badOption(error);
        } else {
            // No value was taken on the way here, so argv[i] is still the option's own word, with
            // any "=value" in it.
            return badOption("unknown option '" + std::string(argv[i]) + "'");
        }
    }
    return -1;
}

void ignoreOption(std::vector<std::string>& words, int first, int last)
{
    std::string what = words[static_cast<size_t>(first)];
    for (int i = first + 1; i <= last; ++i)
        what += " " + words[static_cast<size_t>(i)];
    std::fprintf(stderr, "%s: starting without %s\n", name(), what.c_str());
#ifdef __EMSCRIPTEN__
    // This relies on badOption having stored the message of the option now being dropped.
    pageIgnoredOption(lastBadOption());
#endif
    // The end of an erase is exclusive, hence the + 1: first 2 and last 3 remove two words. The
    // later ones move down by two, so indices taken before the call no longer fit.
    words.erase(words.begin() + first, words.begin() + last + 1);
}

bool ownOptionAt(const std::vector<std::string>& words, size_t i)
{
    const std::string& w = words[i];
    // Without a '=' find gives npos and the whole word is the name. Unlike applicationOption, this
    // also matches a flag that was given a value.
    const std::string name = w.substr(0, w.find('='));
    for (const auto& option : info().options)
        if (option.name == name) return true;
    return false;
}

} // namespace engine::detail
