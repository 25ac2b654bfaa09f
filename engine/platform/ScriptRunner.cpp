// The play script at run time: each step of it dispatched as the input it stands for.
#include "engine/platform/ScriptRunner.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Script.h"
#include "engine/platform/SdlInput.h"
#include "engine/scene/EventDispatcher.h"

#include <cstdio>

namespace engine::detail {

// Loads a script, plays it against the event dispatcher and reports why it stopped. loadScript
// runs first and leaves a regular file rewound to its start; advanceScript is then called once per
// frame and dispatches the steps that fall before that frame. The caller keeps the count of frames
// left between those calls. A shot draws the scene at its own step and uses up no frame of the
// script.
void takeShot(Platform& p, const std::string& file)
{
    if (!Director::getInstance()->getOpenGLView()) {
        log("Cannot take screenshot %s: the game has no view", file.c_str());
        ++p.failedShots;
        return;
    }
    drawScene(p);
    if (!RenderDevice::current()->saveScreenshot(file)) ++p.failedShots; // the device says why
}

namespace {

// Script points are relative to the visible area's lower-left corner.
Vec2 scriptToWorld(const Vec2& p)
{
    // The origin is added before clamping, because the clamp works on the whole frame in design
    // units; a point beyond the frame lands on its edge.
    return clampToFrame(Director::getInstance()->getVisibleOrigin() + p);
}

} // namespace

bool advanceScript(Platform& p, ScriptCursor& script, long long& framesLeft)
{
    Director* director = Director::getInstance();
    EventDispatcher* input = director->getEventDispatcher();
    ScriptStep s;
    while (true) {
        // Tested on every turn, since a step just dispatched may have ended the director, and the
        // steps after it must then not be played.
        if (director->isEnding()) return false;
        // Owed frames are paid before another step is read. A wait of 3 sets the count to 3 and
        // this call returns with 2; two more calls return at once, and the fourth reads on. A wait
        // of 0 goes straight to the next step.
        if (framesLeft > 0) {
            --framesLeft;
            return true;
        }
        // False for a source that failed as well as for a script that ended; the reader's failed()
        // tells them apart.
        if (!script.next(s)) return false;
        switch (s.kind) {
        case ScriptStep::Kind::Frames:
            framesLeft = s.frames;
            break;
        case ScriptStep::Kind::Down:
            input->dispatchTouchBegan(scriptToWorld(s.point), s.finger);
            break;
        case ScriptStep::Kind::Move:
            input->dispatchTouchMoved(scriptToWorld(s.point), s.finger);
            break;
        case ScriptStep::Kind::Up:
            input->dispatchTouchEnded(scriptToWorld(s.point), s.finger);
            break;
        case ScriptStep::Kind::KeyBack:
            input->dispatchKey(KeyCode::KEY_BACK, true);
            input->dispatchKey(KeyCode::KEY_BACK, false);
            break;
        case ScriptStep::Kind::Key:
            // Press and release go out in the same call, with no frame run between them.
            input->dispatchKey(s.key, true);
            input->dispatchKey(s.key, false);
            break;
        case ScriptStep::Kind::Wheel:
            input->dispatchScroll(static_cast<float>(s.steps));
            break;
        case ScriptStep::Kind::Text:
            input->dispatchText(s.text);
            break;
        case ScriptStep::Kind::Background:
            enterBackground(p);
            break;
        case ScriptStep::Kind::Foreground:
            enterForeground(p);
            break;
        case ScriptStep::Kind::Shot:
            takeShot(p, s.file);
            break;
        case ScriptStep::Kind::Quit:
            return false;
        }
    }
}

void reportScriptFailure(const ApplicationOptions& o, const ScriptReader& script)
{
    // A line error already carries its script line and is printed as it is. A rewind that fails
    // sets no error text, so that case gets its reason here.
    if (script.isLineError())
        std::fprintf(stderr, "%s\n", script.error().c_str());
    else
        std::fprintf(stderr, "%s: cannot read script %s: %s\n", name(), o.scriptPath.c_str(),
                     script.failed() ? script.error().c_str() : "it cannot be read again from its start");
}

int loadScript(const ApplicationOptions& o, std::unique_ptr<ScriptReader>& script)
{
    if (o.scriptPath.empty()) return -1;
    script = std::make_unique<ScriptReader>(o.scriptPath, o.fps);
    if (!script->open(name())) {
        std::fprintf(stderr, "%s: cannot read script %s: %s\n", name(), o.scriptPath.c_str(),
                     script->error().c_str());
        return 2;
    }
    // A pipe or standard input gives its lines only once, so checking them here would use up what
    // the run is to play.
    if (!script->isFile()) return -1;
    // Each command is parsed and dropped; the loop goes past a quit, so the lines after it are
    // checked too.
    for (ScriptCommand command; script->next(command);) {
    }
    // failed() has to be asked first, because rewind clears the error.
    if (script->failed() || !script->rewind()) {
        reportScriptFailure(o, *script);
        return 2;
    }
    return -1;
}

} // namespace engine::detail
