// IDBFS-backed data folder of the web backend (see WebStorage.h).
#include "engine/backend/web/WebStorage.h"

#include "engine/backend/web/WebFolderLock.h"

#include <emscripten/emscripten.h>

namespace {

// State lives in Module.towerStorage so the page and the test can see it:
// loaded, persistent, the last write-back's failure (failed, and the reason
// in a player's words), the write-back queue (one running, at most one more
// waiting) and how many write-backs were started and finished.
EM_JS(void, tower_web_storage_mount, (const char* folderPointer), {
    var folder = UTF8ToString(folderPointer);
    var state = Module.towerStorage = {
        folder: folder, loaded: false, persistent: true, failed: false, failure: "",
        writing: false, again: false, soon: false, started: 0, writes: 0
    };
    var unusable = state.unusable = function(why, error) {
        console.warn(why, error);
        state.persistent = false;
        state.failed = true;
        state.failure = 'the browser does not let the game store saves here';
    };
    // What a player can do something about: free space, or another browser.
    var failureOf = function(error) {
        var name = error && error.name;
        if (name === 'QuotaExceededError') return "the browser's storage is full";
        return 'the browser refused to store the saves';
    };

    // IDBFS writes a write-back as one IndexedDB transaction (every file put
    // and every removal), which is what makes a set of renames atomic on the
    // web. Emscripten's version lists the folder a few callbacks before it
    // reads the files, so a save made in between could go in half; it
    // reports neither an aborted transaction (how a full storage ends: the
    // callback never comes) nor a refused request (it prevents the abort and
    // commits the rest). This wraps it so the folder is listed in the same
    // turn of the event loop as it is read (a snapshot between two C++
    // calls), and any failure aborts the whole transaction and reaches the
    // callback once.
    var reconcile = IDBFS.reconcile;
    IDBFS.reconcile = function(src, dst, callback) {
        if (src.type === 'local') {
            IDBFS.getLocalSet({ mountpoint: folder }, function(error, now) {
                if (!error) src = now;
            });
        }
        var db = src.type === 'remote' ? src.db : dst.db;
        var transaction = null;
        var firstError = null;
        var finished = false;
        var finish = function(error) {
            if (finished) return;
            finished = true;
            if (error && transaction) {
                try { transaction.abort(); } catch (alreadyOver) {}
            }
            callback(error);
        };
        db.transaction = function() {
            transaction = IDBDatabase.prototype.transaction.apply(db, arguments);
            transaction.addEventListener('error', function(event) {
                if (!firstError) firstError = event.target.error;
                try { transaction.abort(); } catch (alreadyOver) {}
            });
            transaction.addEventListener('abort', function() {
                finish(transaction.error || firstError || new Error('the write-back was aborted'));
            });
            return transaction;
        };
        try {
            reconcile(src, dst, finish);
        } catch (error) {
            finish(error);
        } finally {
            delete db.transaction;
        }
    };

    state.commit = function() {
        // A write-back mirrors the whole folder: before the stored files are
        // in, it would remove them; from a tab that does not hold the
        // folder, it would put that tab's older files over the holder's.
        var lock = Module.towerFolderLock;
        if (!state.persistent || !state.loaded || !lock || lock.state !== 'held') return false;
        if (state.writing) {
            state.again = true;
            return !state.failed;
        }
        state.writing = true;
        state.again = false;
        state.started++;
        FS.syncfs(false, function(error) {
            state.writing = false;
            state.writes++;
            state.failed = !!error;
            state.failure = error ? failureOf(error) : "";
            if (error) {
                console.warn('Saved games could not be written:', error);
                // A connection the browser closed stays closed: open anew.
                delete IDBFS.dbs[folder];
            }
            if (state.again) state.commit();
        });
        return !state.failed;
    };
    // Every finished save in the folder is a rename (a crash-safe write ends
    // with one, a damaged file is moved aside by one): each starts a
    // write-back once the current frame's work is done, so no save waits
    // for the page to be hidden, which a closing page may never finish.
    // The renames of one C++ call thus share one write-back.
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
    // What is left goes back before the page lets go of the folder (the
    // lock's own pagehide listener comes later: it is added after this one).
    addEventListener('pagehide', function() { state.commit(); });
    try {
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
    } catch (error) {
        unusable('Saved games cannot be kept in this browser:', error);
    }
});

// Loading waits for the folder lock's answer: a tab that takes the folder
// reads it only once the last holder is gone, so that one's last write-back
// is in; and the game starts (on loaded) only once the answer is known.
EM_JS(void, tower_web_storage_load, (), {
    var state = Module.towerStorage;
    Module.towerFolderLock.answer.then(function() {
        if (!state.persistent) {
            state.loaded = true;
            return;
        }
        FS.syncfs(true, function(error) {
            if (error) state.unusable('Saved games could not be loaded:', error);
            state.loaded = true;
        });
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

// Copies the last write-back's failure into `buffer` (empty when none).
EM_JS(void, tower_web_storage_failure, (char* buffer, int size), {
    var state = Module.towerStorage;
    stringToUTF8(state ? state.failure : "", buffer, size);
});

}  // namespace

namespace engine {

WebStorage::WebStorage(std::string folder) : folder_(std::move(folder)) {
    tower_web_storage_mount(folder_.c_str());
    takeWebFolderLock(folder_);
    tower_web_storage_load();
}

bool WebStorage::commit() { return tower_web_storage_commit() != 0; }

bool WebStorage::loaded() const { return tower_web_storage_loaded() != 0; }

bool WebStorage::persistent() const { return tower_web_storage_persistent() != 0; }

StorageHealth WebStorage::health() const {
    StorageHealth health;
    const WebFolderLockState lock = webFolderLockState();
    health.inUse = lock == WebFolderLockState::Elsewhere || lock == WebFolderLockState::Leaving;
    char failure[256] = {};
    tower_web_storage_failure(failure, int(sizeof failure));
    health.writeBackFailure = failure;
    return health;
}

}  // namespace engine
