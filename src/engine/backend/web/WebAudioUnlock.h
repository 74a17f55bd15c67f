// Starting Web Audio on the first user gesture: browsers (Safari above all)
// create audio contexts suspended and only let a touch, click or key resume
// them. Must be called from inside the gesture's event handler. Must not
// create audio contexts itself: the OpenAL device owns them.
#pragma once

namespace engine {

// Resumes every suspended audio context of Emscripten's OpenAL; harmless when
// there is none or all are running.
void resumeWebAudio();

}  // namespace engine
