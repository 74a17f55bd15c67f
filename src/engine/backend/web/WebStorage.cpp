// IDBFS-backed data folder of the web backend (see WebStorage.h).
#include "engine/backend/web/WebStorage.h"

#include <emscripten/emscripten.h>

namespace {

// State lives in Module.towerStorage so the page and the test can see it:
// loaded, failed (no IndexedDB or a failed write-back), and the write-back
// queue (one running, at most one more waiting).
EM_JS(void, tower_web_storage_mount, (const char* folderPointer), {
    var folder = UTF8ToString(folderPointer);
    var state = Module.towerStorage = {
        folder: folder, loaded: false, persistent: true, failed: false,
        writing: false, again: false, soon: false, writes: 0
    };
    state.commit = function() {
        if (!state.persistent) return false;
        if (state.writing) {
            state.again = true;
            return !state.failed;
        }
        state.writing = true;
        state.again = false;
        FS.syncfs(false, function(error) {
            state.writing = false;
            state.failed = !!error;
            state.writes++;
            if (error) console.warn('Saved games could not be written:', error);
            if (state.again) state.commit();
        });
        return !state.failed;
    };
    // Every finished save in the folder is a rename (a crash-safe write ends
    // with one, a damaged file is moved aside by one): each starts a
    // write-back once the current frame's work is done, so no save waits
    // for the page to be hidden, which a closing page may never finish.
    var inFolder = function(path) { return path === folder || path.indexOf(folder + '/') === 0; };
    var rename = FS.rename;
    FS.rename = function(from, to) {
        var result = rename.apply(FS, arguments);
        if (state.loaded && inFolder(to) && !state.soon) {
            state.soon = true;
            setTimeout(function() { state.soon = false; state.commit(); }, 0);
        }
        return result;
    };
    try {
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
    } catch (error) {
        console.warn('Saved games cannot be kept in this browser:', error);
        state.persistent = false;
        state.loaded = true;
        return;
    }
    FS.syncfs(true, function(error) {
        if (error) {
            console.warn('Saved games could not be loaded:', error);
            state.persistent = false;
        }
        state.loaded = true;
    });
});

EM_JS(int, tower_web_storage_commit, (), {
    var state = Module.towerStorage;
    return state && state.commit() ? 1 : 0;
});

EM_JS(int, tower_web_storage_loaded, (), {
    return Module.towerStorage && Module.towerStorage.loaded ? 1 : 0;
});

EM_JS(int, tower_web_storage_persistent, (), {
    return Module.towerStorage && Module.towerStorage.persistent ? 1 : 0;
});

}  // namespace

namespace engine {

WebStorage::WebStorage(std::string folder) : folder_(std::move(folder)) {
    tower_web_storage_mount(folder_.c_str());
}

bool WebStorage::commit() { return tower_web_storage_commit() != 0; }

bool WebStorage::loaded() const { return tower_web_storage_loaded() != 0; }

bool WebStorage::persistent() const { return tower_web_storage_persistent() != 0; }

}  // namespace engine
