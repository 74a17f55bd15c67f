// The set writer and its recovery (see the header).
#include "fileio/FileSet.h"

#include "fileio/FileCalls.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sstream>
#include <sys/stat.h>

namespace fileio {
namespace {

// Writing first fills one temporary per file, then puts a journal in place that records the
// identity of each temporary and of the file it will replace, and only then renames. Recovery
// reads that journal back and compares the recorded identities with what stands in the folder, to
// choose between finishing the renames and dropping the set. A write runs recovery before anything
// else, so a new journal never lands on an unfinished one. The cleanup of leftover temporaries
// does nothing while a journal exists, so it must follow recovery.
constexpr const char* JournalHeader = "tower-save-set 1";
constexpr std::size_t MaxJournalBytes = 64 * 1024;
constexpr const char* SetAsideSuffix = ".damaged";

// What stands at a name, precisely enough to tell whether anyone changed it:
// a rename keeps a file's identity, any rewrite changes its size or time.
struct Identity {
    bool exists = false;
    bool regular = false;
    unsigned long long device = 0, inode = 0, size = 0, modified = 0;

    bool operator==(const Identity& o) const {
        // Two missing files are equal whatever the other fields hold; those count only when
        // something exists.
        return exists == o.exists && (!exists || (regular == o.regular && device == o.device && inode == o.inode &&
                                                  size == o.size && modified == o.modified));
    }
};

// Uses lstat, so a symbolic link is described as itself and counts as not regular, even when it
// points to a regular file. Any lstat failure, not just a missing name, answers "does not exist".
Identity identityOf(const std::string& path) {
    Identity id;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return id;
    id.exists = true;
    id.regular = S_ISREG(info.st_mode);
    id.device = static_cast<unsigned long long>(info.st_dev);
    id.inode = static_cast<unsigned long long>(info.st_ino);
    id.size = static_cast<unsigned long long>(info.st_size);
    // Whole nanoseconds, so two writes within one second can still differ: 2 s and 5 ns give
    // 2000000005.
    id.modified = static_cast<unsigned long long>(info.st_mtim.tv_sec) * 1000000000ull +
                  static_cast<unsigned long long>(info.st_mtim.tv_nsec);
    return id;
}

// Always five fields, present or missing, so parse can read two identities in a row from one
// journal line. A regular file on device 5, inode 77, 120 bytes, time 9 becomes "f 5 77 120 9".
std::string format(const Identity& id) {
    if (!id.exists) return "- - - - -";
    std::ostringstream out;
    out << (id.regular ? 'f' : 'o') << ' ' << id.device << ' ' << id.inode << ' ' << id.size << ' ' << id.modified;
    return out.str();
}

bool parse(std::istream& in, Identity& id) {
    std::string kind;
    if (!(in >> kind)) return false;
    if (kind == "-") {
        std::string rest;
        // The first dash was read as the kind; the four others must follow, or the next identity
        // would start at the wrong field.
        for (int i = 0; i < 4; ++i)
            if (!(in >> rest) || rest != "-") return false;
        id = Identity{};
        return true;
    }
    if (kind != "f" && kind != "o") return false;
    id.exists = true;
    id.regular = kind == "f";
    return static_cast<bool>(in >> id.device >> id.inode >> id.size >> id.modified);
}

// One file of the set. Both names are relative to the folder; `written` is the filled temporary,
// `replaced` is what stood at the final name before the renames.
struct Entry {
    std::string name, temporary;
    Identity written, replaced;
};

std::string journalText(const std::vector<Entry>& entries) {
    std::string text = std::string(JournalHeader) + "\n";
    for (const Entry& e : entries)
        text += "file " + e.name + " " + e.temporary + " " + format(e.written) + " " + format(e.replaced) + "\n";
    return text + "end\n";
}

// Keeps a journal line from leading a rename or unlink outside the folder: "a/b" and ".." are
// refused.
bool plainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

bool parseJournal(const std::string& text, std::vector<Entry>& entries) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != JournalHeader) return false;
    while (std::getline(lines, line)) {
        // Anything after the end line is ignored, and a journal that names no file is refused.
        if (line == "end") return !entries.empty();
        std::istringstream fields(line);
        std::string word;
        Entry e;
        if (!(fields >> word) || word != "file" || !(fields >> e.name >> e.temporary)) return false;
        if (!plainName(e.name) || !isTemporaryNameFor(e.temporary, e.name)) return false;
        // `replaced` may be missing, for a new file, but `written` may not: a missing `written`
        // would equal a missing save file and pass as already in place.
        if (!parse(fields, e.written) || !parse(fields, e.replaced) || !e.written.regular) return false;
        entries.push_back(std::move(e));
    }
    return false;  // no end line: not ours, or torn
}

std::string in(const std::string& folder, const std::string& name) { return folder + "/" + name; }

// Anything but a regular file at a save name is moved out of the way, so the
// new file can take the name (a folder there would refuse the rename).
bool clearName(const std::string& folder, const std::string& name, std::vector<std::string>& notes) {
    const Identity there = identityOf(in(folder, name));
    if (!there.exists || there.regular) return true;
    if (!moveAside(in(folder, name), SetAsideSuffix)) {
        notes.push_back(name + ": not a regular file and cannot be moved aside: " + std::strerror(errno));
        return false;
    }
    notes.push_back(name + ": not a regular file; moved aside as " + name + SetAsideSuffix);
    return true;
}

// Failures to unlink are ignored. The writer calls this only before its journal is in place;
// afterwards the temporaries are needed to finish the set.
void removeTemporaries(const std::string& folder, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) calls::unlink(in(folder, e.temporary));
}

SetWriteResult failed(const std::string& error, FileError kind) {
    SetWriteResult result;
    result.error = error;
    result.kind = kind;
    return result;
}

}  // namespace

SetRecovery recoverFileSet(const std::string& folder, bool apply) {
    SetRecovery recovery;
    const std::string journal = in(folder, SetJournalName);
    const ReadResult read = readWholeFile(journal, MaxJournalBytes);
    if (read.status == ReadStatus::Missing) return recovery;
    std::vector<Entry> entries;
    const bool parsed = read.status == ReadStatus::Ok &&
                        parseJournal(std::string(read.bytes.begin(), read.bytes.end()), entries);
    if (!parsed) {
        recovery.found = PendingSet::Dropped;
        recovery.notes.push_back(std::string(SetJournalName) + ": cannot be read" +
                                 (read.error.empty() ? std::string() : " (" + read.error + ")") +
                                 "; the save files are kept as they are");
        // If the damaged journal cannot be moved aside it is deleted, so that later openings do
        // not stumble over it again.
        if (apply && !moveAside(journal, SetAsideSuffix)) calls::unlink(journal);
        return recovery;
    }
    // Points into `entries`, which must not change from here on. Nothing is renamed until every
    // entry has been judged, so one changed file stops the whole set.
    std::vector<const Entry*> toBring;
    bool fits = true;
    for (const Entry& e : entries) {
        const Identity now = identityOf(in(folder, e.name));
        // A rename keeps the identity, so a file that got its new content before a crash matches
        // `written`. With files A and B and a crash between their renames, A is skipped here and
        // only B goes into `toBring`.
        if (now == e.written) continue;  // already in place
        // Both halves are needed: the temporary must still be the one that was filled, and the
        // save name must still hold what the set meant to replace.
        if (identityOf(in(folder, e.temporary)) == e.written && now == e.replaced) {
            toBring.push_back(&e);
            continue;
        }
        fits = false;
        recovery.notes.push_back(e.name + ": changed since the unfinished save");
    }
    if (!fits) {
        recovery.found = PendingSet::Dropped;
        recovery.notes.push_back("an unfinished save no longer fits the files; they are kept as they are");
        if (apply) {
            for (const Entry& e : entries)
                if (identityOf(in(folder, e.temporary)) == e.written) calls::unlink(in(folder, e.temporary));
            calls::unlink(journal);
        }
        return recovery;
    }
    // Also reached with `toBring` empty, when the crash came after the last rename and only the
    // journal is left to remove.
    recovery.found = PendingSet::Finished;
    if (!apply) {
        for (const Entry* e : toBring) recovery.wouldBring[e->name] = e->temporary;
        if (!toBring.empty()) recovery.notes.push_back("an unfinished save is put in place at the next start");
        return recovery;
    }
    for (const Entry* e : toBring) {
        if (!clearName(folder, e->name, recovery.notes) ||
            calls::rename(in(folder, e->temporary), in(folder, e->name)) != 0) {
            // The journal stays, so a later call can go on: the entries already renamed then match
            // `written` and are skipped.
            recovery.found = PendingSet::Failed;
            recovery.notes.push_back(e->name + ": the unfinished save cannot be put in place: " + std::strerror(errno));
            return recovery;
        }
    }
    // The renames are synced before the journal goes. Otherwise a crash could keep the removal but
    // lose a rename, leaving a mixed set with no record to finish it.
    syncDirectory(folder);
    calls::unlink(journal);
    if (!toBring.empty()) recovery.notes.push_back("an unfinished save was put in place");
    return recovery;
}

SetWriteResult writeFileSet(const std::string& folder, const std::vector<SetFile>& files) {
    const SetRecovery earlier = recoverFileSet(folder, true);
    // Only Failed stops the write, because its journal is still needed. A dropped set leaves the
    // save files as they are, and the new set may replace them.
    if (earlier.found == PendingSet::Failed)
        return failed(earlier.notes.empty() ? "an earlier save cannot be finished" : earlier.notes.back(),
                      FileError::Other);
    // One file needs no journal, since a single rename either happens or does not.
    if (files.size() == 1) {
        std::vector<std::string> notes;
        if (!clearName(folder, files[0].name, notes)) return failed(notes.back(), FileError::Other);
        SetWriteResult result;
        // Assigns only the base part of the result; `partly` stays false.
        static_cast<WriteResult&>(result) = writeFileAtomically(in(folder, files[0].name), *files[0].bytes);
        return result;
    }
    std::vector<Entry> entries;
    for (const SetFile& file : files) {
        TemporaryFile temp = createTemporary(in(folder, file.name));
        if (temp.fd < 0) {
            removeTemporaries(folder, entries);
            return failed(temp.error, temp.kind);
        }
        const WriteResult filled = fillTemporary(temp, *file.bytes);
        if (!filled.ok) {
            removeTemporaries(folder, entries);
            return failed(filled.error, filled.kind);
        }
        Entry e;
        e.name = file.name;
        // Cuts off the folder and its slash: with folder "data", the name starts at index 5 of the
        // path.
        e.temporary = temp.path.substr(folder.size() + 1);
        // Taken after the filling, because writing changes size and time; recovery compares
        // against exactly this value.
        e.written = identityOf(temp.path);
        entries.push_back(std::move(e));
    }
    std::vector<std::string> notes;
    for (Entry& e : entries) {
        if (!clearName(folder, e.name, notes)) {
            removeTemporaries(folder, entries);
            return failed(notes.back(), FileError::Other);
        }
        // Read after clearName, so a folder that was moved aside is recorded as missing, which is
        // what recovery will find at that name.
        e.replaced = identityOf(in(folder, e.name));
    }
    const std::string text = journalText(entries);
    const WriteResult journal =
        writeFileAtomically(in(folder, SetJournalName), std::vector<std::uint8_t>(text.begin(), text.end()));
    if (!journal.ok) {
        // No temporary has been renamed over a save file yet, so deleting them leaves the old
        // files standing.
        removeTemporaries(folder, entries);
        return failed(journal.error, journal.kind);
    }
    // From here the set is saved: whatever fails, the next opening puts it in place.
    for (const Entry& e : entries) {
        if (calls::rename(in(folder, e.temporary), in(folder, e.name)) != 0) {
            SetWriteResult result = failed("cannot replace " + in(folder, e.name) + ": " + std::strerror(errno),
                                           classifyError(errno));
            // Temporaries and journal are deliberately left: some files may already be new, and
            // recovery needs both to bring the rest.
            result.partly = true;
            return result;
        }
    }
    syncDirectory(folder);
    calls::unlink(in(folder, SetJournalName));
    SetWriteResult done;
    done.ok = true;
    return done;
}

std::vector<std::string> removeLeftoverTemporaries(const std::string& folder,
                                                   const std::vector<std::string>& finalNames) {
    std::vector<std::string> removed;
    // A journal still there names temporaries that are the only copy of a saved set.
    if (fileExists(in(folder, SetJournalName))) return removed;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return removed;
    // The names are gathered before any unlink, because readdir makes no promise about entries
    // removed while the folder is being read.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    std::vector<std::string> all = finalNames;
    // The journal is itself written through a temporary, which a crash can leave behind too.
    all.emplace_back(SetJournalName);
    for (const std::string& name : names) {
        bool ours = false;
        for (const std::string& finalName : all) ours = ours || isTemporaryNameFor(name, finalName);
        if (!ours) continue;
        const Identity id = identityOf(in(folder, name));
        struct stat info {};
        // Identity does not tell a link from a folder, both being not regular, so the type is
        // asked again here. A name whose unlink fails is not reported as removed.
        const bool link = ::lstat(in(folder, name).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
        if ((id.regular || link) && calls::unlink(in(folder, name)) == 0) removed.push_back(name);
    }
    return removed;
}

}  // namespace fileio
