// How the game's saving stands this run, as plain data: whether the last
// save of the game's files failed and why, in the few classes a player can
// act on (the disk is full, the folder cannot be written, another game holds
// it), and the notice shown on every screen until a save succeeds. Knows no
// engine: the save operations fill it, the screens show it.
#pragma once

#include <string>

#include "persistence/SaveFiles.h"

namespace game {

struct SaveStatus {
    SaveFailure failure = SaveFailure::None;
    // The file layer's own words for the last failure (for logs and the
    // soak line), empty when none.
    std::string detail;
    // A save of several files did not complete: the next save writes the
    // whole set again, the tower file included.
    bool setIncomplete = false;

    bool failed() const { return failure != SaveFailure::None; }
};

// A short reason ("disk full", "folder not writable", "folder in use",
// "cannot write"), without commas, for one-line reports; "" for None.
std::string saveFailureReason(SaveFailure failure);

// What the player reads while saves fail: "Progress is not being saved: the
// disk is full" and so on; "" when saving works. `inUseWhere` names the other
// holder ("window" on the desktop, "tab" in a browser).
std::string saveNoticeText(SaveFailure failure, const std::string& inUseWhere = "window");

}  // namespace game
