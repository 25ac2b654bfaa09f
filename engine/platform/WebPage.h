// The browser glue: the page's frame loop, its visibility, settings in the browser's storage, the
// calls out to the page (run ended, ignored option, announce, share) and the calls in from it.
#pragma once

#ifdef __EMSCRIPTEN__
#include "engine/platform/Platform.h"

#include <string>
#include <vector>

namespace engine::detail {

// In a browser the page owns the loop: one frame per display refresh, and when the run ends the
// page is told, so that it can offer to start again instead of showing a dead canvas.
void webFrame(void*);
// Hears the page's visibility and keeps the settings in the browser's storage while a run lasts.
void connectPage(Platform& p);
void disconnectPage();

// Tells the page the run ended with that exit code.
void pageRunEnded(int code);
// Tells the page an option of its address was dropped, with the message why.
void pageIgnoredOption(const std::string& message);
// Has the page's live region speak the text.
void pageAnnounce(const std::string& text);
// The browser's share sheet or clipboard; false when the page has neither.
bool pageShareText(const std::string& text);
// The device's vibration (navigator.vibrate), where the browser has it.
void pageVibrate(const std::vector<int>& pattern);

} // namespace engine::detail
#endif
