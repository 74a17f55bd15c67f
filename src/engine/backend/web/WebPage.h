// Messages from the web backend to the page around the canvas: the first
// drawn frame (the page hides its loading screen and notes the time) and
// problems the player must see instead of a blank page. Must not decide
// how the page shows them: index.html does.
#pragma once

namespace engine {

// Calls Module.onFirstFrame() when the page defines it.
void reportFirstFrame();
// "error" or "warning" with a message for the player: Module.onBackendMessage
// when the page defines it, else the browser console.
void reportToPage(const char* severity, const char* message);

}  // namespace engine
