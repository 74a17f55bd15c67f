// Resuming suspended Web Audio contexts on a gesture (see WebAudioUnlock.h).
#include "engine/backend/web/WebAudioUnlock.h"

#include <emscripten/emscripten.h>

namespace {

// Emscripten's OpenAL keeps its contexts in AL.contexts, each with the
// browser's AudioContext as audioCtx; AL is absent when OpenAL is not linked.
EM_JS(void, tower_web_resume_audio, (), {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
        var context = AL.contexts[id] && AL.contexts[id].audioCtx;
        if (context && context.state === 'suspended') context.resume();
    }
});

}  // namespace

namespace engine {

void resumeWebAudio() { tower_web_resume_audio(); }

}  // namespace engine
