// The data folder's one-tab lock of the web backend (see WebFolderLock.h).
#include "engine/backend/web/WebFolderLock.h"

#include <emscripten/emscripten.h>

namespace {

// How long a page waits for the answer before it decides. Web Locks answer
// at once; the wait only covers this page's own reload, whose old document
// lets go of the lock a moment after the new one asks. The broadcast
// protocol needs it in full: a tab holding the folder answers a claim
// between two of its frames, far sooner than this.
constexpr int kAnswerMs = 500;

EM_JS(void, tower_web_folder_lock_take, (const char* folderPointer, int answerMs), {
    var name = 'tower-folder:' + UTF8ToString(folderPointer);
    var lock = Module.towerFolderLock = { state: 'asking', by: "" };
    var answer;
    lock.answer = new Promise(function(resolve) { answer = resolve; });
    var decide = function(state) {
        if (lock.state !== 'asking') return;
        lock.state = state;
        answer(state);
    };
    // The folder has changed hands: what this page holds in memory may be
    // older than what the last holder stored, so it starts again from
    // storage instead of writing anything.
    var startAgain = function(release) {
        lock.state = 'leaving';
        answer('leaving');
        if (release) release();
        location.reload();
    };
    // A page restored from the back-and-forward cache may have missed
    // another tab's saves, and the lock may have moved meanwhile.
    addEventListener('pageshow', function(event) {
        if (event.persisted) startAgain(null);
    });

    var byWebLocks = function() {
        lock.by = 'locks';
        var release = null;
        var timer = setTimeout(function() { decide('elsewhere'); }, answerMs);
        navigator.locks.request(name, function() {
            clearTimeout(timer);
            return new Promise(function(resolve) {
                release = resolve;
                if (lock.state === 'asking') decide('held');
                else if (lock.state === 'elsewhere') startAgain(resolve);
                else resolve();
            });
        }).catch(function(error) {
            clearTimeout(timer);
            console.warn('The browser refused the lock of the saved games:', error);
            if (lock.state === 'asking') byBroadcast();
        });
        // The browser lets go of the lock when the page is gone, but not of
        // a page kept for the back button: that one gives it up now.
        addEventListener('pagehide', function(event) {
            if (!event.persisted || lock.state !== 'held' || !release) return;
            lock.state = 'leaving';
            release();
        });
    };

    // Every page claims the folder when it starts. A holder answers "held";
    // a page still claiming answers "asking", so two pages starting together
    // both learn of each other and agree on the winner: the earlier claim,
    // and of two in one millisecond the smaller random id. A page that
    // heard no one earlier within the wait holds the folder; the holder
    // says "release" when its page is hidden for good, and every page that
    // was waiting reloads and claims again. Should two holders ever meet (a
    // message missed by a frozen tab), the later one gives way.
    var byBroadcast = function() {
        if (typeof BroadcastChannel !== 'function') {
            lock.by = 'none';
            decide('held');
            return;
        }
        lock.by = 'broadcast';
        var channel = new BroadcastChannel(name);
        var me = { since: Date.now(), id: Math.random().toString(36).slice(2) + Math.random().toString(36).slice(2) };
        var earlier = function(a, b) { return a.since < b.since || (a.since === b.since && a.id < b.id); };
        var post = function(kind) { channel.postMessage({ kind: kind, from: me }); };
        var giveWay = function() {
            if (lock.state === 'asking') decide('elsewhere');
            else if (lock.state === 'held') lock.state = 'elsewhere';
        };
        channel.onmessage = function(event) {
            var message = event.data || {};
            var other = message.from;
            if (!other || typeof other.since !== 'number' || typeof other.id !== 'string') return;
            if (message.kind === 'claim') {
                if (lock.state === 'held') post('held');
                if (lock.state !== 'asking') return;
                post('asking');
                if (earlier(other, me)) giveWay();
            } else if (message.kind === 'asking') {
                if (lock.state === 'asking' && earlier(other, me)) giveWay();
            } else if (message.kind === 'held') {
                if (lock.state === 'asking' || earlier(other, me)) giveWay();
                else if (lock.state === 'held') post('held');
            } else if (message.kind === 'release') {
                if (lock.state === 'elsewhere' || lock.state === 'asking') startAgain(null);
            }
        };
        post('claim');
        setTimeout(function() {
            if (lock.state !== 'asking') return;
            decide('held');
            post('held');
        }, answerMs);
        addEventListener('pagehide', function() {
            if (lock.state !== 'held') return;
            lock.state = 'leaving';
            post('release');
        });
    };

    var webLocks = self.isSecureContext && self.navigator && navigator.locks &&
                   typeof navigator.locks.request === 'function';
    if (webLocks && Module.towerLockBy !== 'broadcast') byWebLocks();
    else byBroadcast();
});

EM_JS(int, tower_web_folder_lock_state, (), {
    var lock = Module.towerFolderLock;
    var states = ['asking', 'held', 'elsewhere', 'leaving'];
    return lock ? Math.max(0, states.indexOf(lock.state)) : 0;
});

}  // namespace

namespace engine {

void takeWebFolderLock(const std::string& folder) { tower_web_folder_lock_take(folder.c_str(), kAnswerMs); }

WebFolderLockState webFolderLockState() {
    switch (tower_web_folder_lock_state()) {
        case 1: return WebFolderLockState::Held;
        case 2: return WebFolderLockState::Elsewhere;
        case 3: return WebFolderLockState::Leaving;
        default: return WebFolderLockState::Asking;
    }
}

}  // namespace engine
