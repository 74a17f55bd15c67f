// Several files of one folder replaced as one set: after a crash at any
// instant, or a failed write of any of them, the folder holds either all the
// old files or all the new ones. The new files are first written whole to
// temporary files; a small journal of our own ("saves.pending") naming each
// temporary and what it replaces is then renamed into place, which is the
// moment the set counts as saved; the temporaries are renamed over their
// files and the journal removed. Whoever next opens the folder finishes a
// set whose journal is there (recoverFileSet), so the files themselves are
// always one set again, readable by anyone who knows only the files. A
// journal is honoured only while every file it names is still what it left:
// if another program rewrote one since, the journal is dropped and the
// files stay as that program wrote them. Knows nothing of what the files
// mean.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fileio/AtomicFile.h"

namespace fileio {

inline constexpr const char* SetJournalName = "saves.pending";

struct SetFile {
    std::string name;  // a file name in the folder, no slashes
    const std::vector<std::uint8_t>* bytes = nullptr;
};

// Replaces the named files of `folder` as one set (a single file is simply
// written crash-safely). A set left pending by an earlier run is finished
// first. Not ok when nothing changed, or, with `partly` set, when the set
// is saved but not yet in place (its journal stays for the next opening).
struct SetWriteResult : WriteResult {
    bool partly = false;
};
SetWriteResult writeFileSet(const std::string& folder, const std::vector<SetFile>& files);

enum class PendingSet {
    None,       // no journal
    Finished,   // a saved set was (or, when only looking, would be) put in place
    Dropped,    // the journal no longer fits the files (or is damaged): files kept as they are
    Failed      // the set could not be put in place now
};

struct SetRecovery {
    PendingSet found = PendingSet::None;
    std::vector<std::string> notes;  // what was found and done, one line each
    // Only when looking: the files a finish would bring, final name to the
    // temporary's name, so a check can read the folder as the game will.
    std::map<std::string, std::string> wouldBring;
};

// Finishes (`apply`) or only describes a pending set in `folder`.
SetRecovery recoverFileSet(const std::string& folder, bool apply);

// Removes our temporary files for `finalNames` left by a crash (regular
// files and links only, never a folder); answers the names removed. Only
// for the folder's one holder, after recoverFileSet.
std::vector<std::string> removeLeftoverTemporaries(const std::string& folder,
                                                   const std::vector<std::string>& finalNames);

}  // namespace fileio
