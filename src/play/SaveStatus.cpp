// The save status's words (see the header).
#include "play/SaveStatus.h"

namespace game {

// Turns a save failure into fixed wording through two independent switches, one for terse reports
// and one for the player's notice; neither keeps state, so calls can come in any order.
std::string saveFailureReason(SaveFailure failure) {
    switch (failure) {
        case SaveFailure::None: return "";
        case SaveFailure::DiskFull: return "disk full";
        case SaveFailure::NotWritable: return "folder not writable";
        case SaveFailure::InUse: return "folder in use";
        case SaveFailure::Other: return "cannot write";
    }
    // Reached only when the value matches no case; without it the function would run off its end
    // without a result, which is undefined behaviour.
    return "cannot write";
}

std::string saveNoticeText(SaveFailure failure, const std::string& inUseWhere) {
    const std::string lead = "Progress is not being saved: ";
    switch (failure) {
        case SaveFailure::None: return "";
        case SaveFailure::DiskFull: return lead + "the disk is full";
        case SaveFailure::NotWritable: return lead + "the save folder cannot be written";
        // Only this case reads inUseWhere, and it is appended unchecked, so it must be a bare
        // noun: "tab" ends the notice "open in another tab".
        case SaveFailure::InUse: return lead + "the game is open in another " + inUseWhere;
        case SaveFailure::Other: return lead + "the save files cannot be written";
    }
    return lead + "the save files cannot be written";
}

}  // namespace game
