// The one-tab rule of the web backend's data folder: of all the pages of the
// game open in one browser, one holds the folder and only that one writes it
// back to IndexedDB (a write-back mirrors the whole folder, so a second tab's
// would put its older files over the first's progress). The others show the
// game but store nothing; when the holder closes, one of them takes the
// folder by reloading the page, which reads the stored files afresh rather
// than writing its stale copy. Where the page is a secure context the lock
// is the Web Locks API's; elsewhere (plain HTTP to a phone on the network) a
// same-origin BroadcastChannel protocol with a bounded wait for an answer.
// Must not touch the folder's files: WebStorage reads and writes them.
#pragma once

#include <string>

namespace engine {

enum class WebFolderLockState {
    Asking,     // the answer is not known yet
    Held,       // this page holds the folder and may write it back
    Elsewhere,  // another tab holds it: write nothing
    Leaving     // this page is reloading to take the folder, or is going away
};

// Starts asking for the lock of `folder`, once per page. Its state lives in
// Module.towerFolderLock ({ state, by }), whose `answer` promise settles
// when the state first leaves Asking: nothing may be written back before.
void takeWebFolderLock(const std::string& folder);

WebFolderLockState webFolderLockState();

}  // namespace engine
