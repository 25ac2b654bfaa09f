// The platform glue: the program's options, the window (or the headless twin), the frame loop
// and its pacing, input, the script runner and the trace, and the four call-backs of the
// application delegate.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// An option of the application's own, read with the engine's and listed in --help after them.
struct ApplicationOption {
    std::string name;     // as typed, "--name"
    std::string argument; // the value's name in the usage text ("N"); "" for a flag without one
    std::string help;     // what it does, one line of the usage text
    // Given the value as the command line is read: "" for a flag, or when a value is missing.
    // False, with `error` (one line), ends the run with code 2, as the engine's bad options do.
    std::function<bool(const std::string& value, std::string& error)> take;
};

// What the program is, as the application tells the engine: its name in the usage text, in its
// messages and in --version, the window's title, the name of its data directory, the languages
// --lang offers, where its resources may lie and the options of its own.
struct ApplicationInfo {
    std::string name;              // the program's name, as typed: "Usage: NAME [options]", "NAME: ..."
    std::string version;           // after the name in --version
    std::string title;             // the window's title
    std::string dataDirectoryName; // $XDG_DATA_HOME/NAME, else ~/.local/share/NAME
    // Each --lang value with the ISO 639-1 code it stands for; none: there is no --lang option.
    std::vector<std::pair<std::string, std::string>> languages;
    // The environment variable that names the directory holding res/ ("": none is read), and the
    // installed data directory, PREFIX/share/NAME ("": none); see FileUtils::getResourceRoot.
    std::string resourceRootVariable;
    std::string installDataDirectory;
    std::vector<ApplicationOption> options;
};

struct ApplicationOptions {
    bool headless = false;
    int windowWidth = 0, windowHeight = 0; // 0: a 9:16 window sized to fit the screen
    std::string scriptPath;                // "" none, "-" standard input
    bool trace = false;
    std::string lang;    // "" device language; else one of the application's --lang values
    long long seed = -1; // -1: random
    std::string dataDir; // "" default data directory
    int fps = 60;
    bool fixedStep = false; // in a window too, each frame advances the clock by exactly 1/fps s
};

class ApplicationDelegate {
  public:
    virtual ~ApplicationDelegate() = default;
    // Asked once, before the command line is read; its options' handlers are called while it is.
    virtual ApplicationInfo getApplicationInfo() = 0;
    // Before the view exists: the delegate hands its context attributes to GLView.
    virtual void initGLContextAttrs() {}
    // Once, when the application has finished launching; false ends it.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Before anything starts, with the settings store's directory set: false, with `error` (one
    // line), ends the run with code 2, as a bad option does.
    virtual bool checkOptions(const ApplicationOptions& /*options*/, std::string& /*error*/) { return true; }
};

class Application {
  public:
    static Application* getInstance();

    // Parses the command line, brings up the platform, calls the delegate and runs the frame
    // loop until the director ends. Returns the process exit code (2 for bad options or a
    // malformed script line, with a one-line message). In a browser the page drives the frames
    // instead and this returns once the first one is scheduled.
    int run(int argc, char** argv, ApplicationDelegate& delegate);

    // The three steps of a run, for a host that owns the loop. start returns -1 when frames
    // should follow, else the exit code (the run is then already over); frame runs one pass of
    // the windowed loop and is false once the run is to end; finish shuts down and returns the
    // exit code.
    int start(int argc, char** argv, ApplicationDelegate& delegate);
    bool frame();
    int finish();
    const ApplicationOptions& getOptions() const;

    // The device language as an ISO 639-1 code ("ko", "en", ...): the code of the --lang value,
    // else SDL's preferred locales, else LANG.
    std::string getCurrentLanguageCode() const;
    // The device's languages, most wanted first, as lower-case tags ("pt-br", "zh-hant-tw",
    // "en"): on the desktop the first of LC_ALL, LC_MESSAGES and LANG that names one, then SDL's
    // preferred locales (in a browser, navigator.languages). Unset and "C" locales give none.
    std::vector<std::string> getPreferredLocales() const;
    // The --lang values with their ISO codes, as the application listed them.
    const std::vector<std::pair<std::string, std::string>>& getLanguages() const;
    // Opens an address in the user's browser; false when no opener could be started.
    bool openURL(const std::string& url);
    // Puts the text on the clipboard; false when there is no clipboard (headless).
    bool setClipboardText(const std::string& text);
    // Offers the text to other apps: the browser's share sheet where there is one, else the
    // clipboard. False when neither is there (headless).
    bool shareText(const std::string& text);
    // Says the text to a screen reader, which cannot read what is drawn: in a browser the page's
    // live region speaks it. Traced as "announce TEXT" everywhere.
    void announce(const std::string& text);
    // A short vibration, where the device has one (a phone's browser): the pattern is in
    // milliseconds, on and off in turn. The desktop has none, and nothing happens there.
    void vibrate(const std::vector<int>& pattern);
    // Shows the image (a PNG file) as the window's icon; false, with a log line naming the file,
    // when it cannot be read. Headless there is no window and nothing happens.
    bool setWindowIcon(const std::string& pngPath);

  private:
    struct Run;

    Application() = default;
    // The delegate's launch and the start frame; false when the game did not start.
    bool launch();
    ApplicationOptions options_;
    Run* run_ = nullptr; // while a run lasts
};

} // namespace engine
