// The trace: one line per happening on standard output, "T TEXT" with T the game clock in
// seconds (three decimals). Scripted tests watch the game from outside through it.
#pragma once

#include <functional>
#include <string>

namespace engine::trace {

bool enabled();
void setEnabled(bool on);
// The clock that stamps each line (the director's simulated or wall clock).
void setClock(std::function<double()> clock);
// Writes "T line" when the trace is on; a no-op otherwise.
void emit(const std::string& line);
// Lets tests read what was traced without a child process.
void setCapture(std::function<void(const std::string& stampedLine)> capture);

} // namespace engine::trace
