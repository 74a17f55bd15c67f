// The per-frame hint-counter check (see the header).
#include "play/HintCounters.h"

namespace game {
namespace {

const TopPoint* firstUnvisited(const std::vector<TopPoint>& points) {
    for (const TopPoint& p : points) {
        if (!p.iWasHere && p.coordonates) return &p;
    }
    return nullptr;
}

// Compares the counters rather than counting them, so two hints of one kind
// granted within a frame are shown once.
bool catchUp(std::int32_t granted, std::int32_t& shown) {
    if (granted == shown) return false;
    shown = granted;
    return true;
}

}  // namespace

std::vector<Coordinates> checkHintCounters(MainState& main) {
    std::vector<Coordinates> due;
    if (catchUp(main.lastAddNrEND, main.LastHintNrEND) && main.tower) due.push_back(main.tower->End);
    if (catchUp(main.lastAddNrPOINT, main.LastHintNrPOINT) && main.tower) {
        if (const TopPoint* p = firstUnvisited(main.tower->topTargetPoints)) due.push_back(*p->coordonates);
    }
    if (catchUp(main.lastAddNrSPECIAL, main.LastHintNrSPECIAL) && main.tower) {
        if (const TopPoint* p = firstUnvisited(main.tower->topSpecialPoints)) due.push_back(*p->coordonates);
    }
    return due;
}

}  // namespace game
