// The play script at run time: loaded and checked before the run, walked frame by frame into
// touches, keys, background changes and shots, and its failure told in one line.
#pragma once

#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptCursor.h"
#include "engine/platform/ScriptReader.h"

#include <memory>
#include <string>

namespace engine::detail {

// Draws the frame and saves it as a PNG; a failure is counted, for the run's exit code.
void takeShot(Platform& p, const std::string& file);
// Walks the script to its next frame. True: run one frame now; false: the script is over (its
// end, a quit, or the director ending).
bool advanceScript(Platform& p, ScriptCursor& script, long long& framesLeft);
// The one line for a script that stopped short: its bad line, or why it could not be read.
void reportScriptFailure(const ApplicationOptions& o, const ScriptReader& script);
// Opens the script and, when it is a file, checks it whole before anything starts, so a typo
// costs no run; a pipe or standard input is checked line by line as it plays. Returns -1 to go
// on, else the exit code.
int loadScript(const ApplicationOptions& o, std::unique_ptr<ScriptReader>& script);

} // namespace engine::detail
