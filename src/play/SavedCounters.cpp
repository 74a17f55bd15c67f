// Field-by-field copies between the controller's counters and mainSave.
#include "play/SavedCounters.h"

namespace game {

// Mirror of takeCountersFrom: a field added here must be added there too, or it would be saved and
// never restored. Other fields of the save record are left untouched, so the caller fills those
// itself.
void copyCountersInto(const MainState& main, mainSave& save) {
    save.lastAddNrEND = main.lastAddNrEND;
    save.LastHintNrEND = main.LastHintNrEND;
    save.lastAddNrPOINT = main.lastAddNrPOINT;
    save.LastHintNrPOINT = main.LastHintNrPOINT;
    save.lastAddNrSPECIAL = main.lastAddNrSPECIAL;
    save.LastHintNrSPECIAL = main.LastHintNrSPECIAL;
    save.targetsALL = main.targetsALL;
    save.targetsVisited = main.targetsVisited;
    save.specialsALL = main.specialsALL;
    save.specialsVisited = main.specialsVisited;
    save.heroVisibleFrom = main.heroVisibleFrom;
}

// Overwrites the controller's values without checking their range. A counter may therefore arrive
// already at its maximum, which is why countVisit stops there instead of adding one.
void takeCountersFrom(const mainSave& save, MainState& main) {
    main.lastAddNrEND = save.lastAddNrEND;
    main.LastHintNrEND = save.LastHintNrEND;
    main.lastAddNrPOINT = save.lastAddNrPOINT;
    main.LastHintNrPOINT = save.LastHintNrPOINT;
    main.lastAddNrSPECIAL = save.lastAddNrSPECIAL;
    main.LastHintNrSPECIAL = save.LastHintNrSPECIAL;
    main.targetsALL = save.targetsALL;
    main.targetsVisited = save.targetsVisited;
    main.specialsALL = save.specialsALL;
    main.specialsVisited = save.specialsVisited;
    main.heroVisibleFrom = save.heroVisibleFrom;
}

}  // namespace game
