// The member-by-member tower comparison (see the header).
#include "TowerCompare.h"

#include <cstdint>
#include <cstring>

namespace game::testing {
namespace {

// Rotations are compared as stored: a NaN is the same NaN.
std::uint32_t bitsOf(float f) {
    // Copying the four bytes reads the float's bit pattern without a pointer cast, which would
    // break the aliasing rules. For example, 1.0f gives 0x3F800000.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

}  // namespace

// Compares two machines through their pointers: identity first pairs the records, then the members
// are compared, then the stop list entry by entry. A machine reached again from another list or
// from a cell is compared again, and it must meet the same partner as before.
bool TowerCompare::control(const ElevatorControlRef& a, const ElevatorControlRef& b, const std::string& what) {
    // Two cases leave here. A failed identity has already recorded its text, so difference is not
    // empty and the answer is false. Two null machines record nothing, so the answer is true as
    // long as nothing differed earlier. Past this line both pointers can be dereferenced.
    if (!identity(a.get(), b.get(), what) || !a) return difference.empty();
    if (!same(a->onTarget, b->onTarget, what + ".onTarget") || !same(a->stopY, b->stopY, what + ".stopY") ||
        !same(a->isstopY, b->isstopY, what + ".isstopY") ||
        !same(a->thisNrInElevatorStops, b->thisNrInElevatorStops, what + ".thisNr") ||
        !same(a->defaultNrInElevatorStops, b->defaultNrInElevatorStops, what + ".defaultNr") ||
        !coordinates(a->nirestWaterPool, b->nirestWaterPool, what + ".nirestWaterPool") ||
        !coordinates(a->ElevatorControlCoordinates, b->ElevatorControlCoordinates, what + ".ElevatorControlCoordinates") ||
        !coordinates(a->DefaultPositionCoordinates, b->DefaultPositionCoordinates, what + ".DefaultPositionCoordinates") ||
        !identity(a->ElevatorStops.get(), b->ElevatorStops.get(), what + ".ElevatorStops"))
        return false;
    // The identity check above has settled that both lists are present or both are null, so
    // testing one side is enough.
    if (!a->ElevatorStops) return true;
    // The sizes must match before the loop, which indexes b's list by a's count.
    if (!same(a->ElevatorStops->size(), b->ElevatorStops->size(), what + ".ElevatorStops size")) return false;
    for (std::size_t i = 0; i < a->ElevatorStops->size(); ++i) {
        const auto& sa = (*a->ElevatorStops)[i];
        const auto& sb = (*b->ElevatorStops)[i];
        // The label grows on the way down, so a mismatch reads like
        // "HorizontalElevators[0].stop1.floorNr differs".
        const std::string w = what + ".stop" + std::to_string(i);
        if (!identity(sa.get(), sb.get(), w) || !same(sa->elevatorType, sb->elevatorType, w + ".elevatorType") ||
            !same(sa->floorNr, sb->floorNr, w + ".floorNr") || !coordinates(sa->coordinates, sb->coordinates, w) ||
            !same(sa->up, sb->up, w + ".up") || !same(sa->down, sb->down, w + ".down") ||
            !same(sa->zapadnia, sb->zapadnia, w + ".zapadnia") ||
            !same(sa->ElevatorGameObject, sb->ElevatorGameObject, w + ".ElevatorGameObject"))
            return false;
    }
    return true;
}

// Machines are matched by position, so the same machines in another order count as a difference.
bool TowerCompare::controls(const std::vector<ElevatorControlRef>& a, const std::vector<ElevatorControlRef>& b,
                            const std::string& what) {
    if (!same(a.size(), b.size(), what + " size")) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!control(a[i], b[i], what + "[" + std::to_string(i) + "]")) return false;
    return true;
}

// The label carries no index: a differing visited flag reads "topTargetPoints differs", without
// telling which point it was.
bool TowerCompare::points(const std::vector<TopPoint>& a, const std::vector<TopPoint>& b, const std::string& what) {
    if (!same(a.size(), b.size(), what + " size")) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!coordinates(a[i].coordonates, b[i].coordonates, what) || !same(a[i].iWasHere, b[i].iWasHere, what))
            return false;
    return true;
}

bool TowerCompare::function(const Function& a, const Function& b, const std::string& w) {
    // Both rows must name the flags in the same order, because only the position links them. A new
    // flag goes at the same place in both rows, and the 17 here and in the loop below grows with
    // it.
    const bool flags[2][17] = {
        {a.isNearToElevatorStop, a.funcRiverStart, a.funcRiverEnd, a.ShortSTARTelevator, a.ShortENDelevator,
         a.ShortSTARTplatform, a.ShortENDPlatform, a.isStairs, a.drabina, a.ElevatorRoad, a.ElevatorStop,
         a.ElevatorStopWidmo, a.SHORT, a.BRICK, a.TOP, a.END, a.START},
        {b.isNearToElevatorStop, b.funcRiverStart, b.funcRiverEnd, b.ShortSTARTelevator, b.ShortENDelevator,
         b.ShortSTARTplatform, b.ShortENDPlatform, b.isStairs, b.drabina, b.ElevatorRoad, b.ElevatorStop,
         b.ElevatorStopWidmo, b.SHORT, b.BRICK, b.TOP, b.END, b.START}};
    // The text gives the flag's position in the row, counted from 0: "flag 14" is TOP and "flag 7"
    // is isStairs.
    for (int i = 0; i < 17; ++i)
        if (!same(flags[0][i], flags[1][i], w + " flag " + std::to_string(i))) return false;
    return coordinates(a.ShortSTARTCoordinatesElevator, b.ShortSTARTCoordinatesElevator, w + ".SSCE") &&
           coordinates(a.ShortENDCoordinatesElevator, b.ShortENDCoordinatesElevator, w + ".SECE") &&
           coordinates(a.ShortSTARTCoordinatesPlatform, b.ShortSTARTCoordinatesPlatform, w + ".SSCP") &&
           coordinates(a.ShortENDCoordinatesPlatform, b.ShortENDCoordinatesPlatform, w + ".SECP");
}

// Compares one cell. The cheap members, the panels and the piece count come first, the pieces
// last. The panels go through control, so a panel must be paired with the same machine here as in
// the tower's elevator lists.
bool TowerCompare::field(const Field& a, const Field& b, const std::string& w) {
    if (!same(a.isDrawed, b.isDrawed, w + ".isDrawed") || !same(a.isRangeSet, b.isRangeSet, w + ".isRangeSet") ||
        !same(a.flowerObject, b.flowerObject, w + ".flowerObject") || !same(a.gift, b.gift, w + ".gift") ||
        !same(a.magnes, b.magnes, w + ".magnes") || !same(a.range, b.range, w + ".range") ||
        !same(a.hint, b.hint, w + ".hint") || !same(a.flowerObject2, b.flowerObject2, w + ".flowerObject2") ||
        !same(a.draw, b.draw, w + ".draw") || !control(a.ElevatorPanel, b.ElevatorPanel, w + ".ElevatorPanel") ||
        !control(a.HorizontalPanel, b.HorizontalPanel, w + ".HorizontalPanel") ||
        !same(a.ObjectsToDraw.size(), b.ObjectsToDraw.size(), w + ".ObjectsToDraw size") ||
        !same(a.Forbiddenzone, b.Forbiddenzone, w + ".Forbiddenzone") ||
        !function(a.SpecialFunction, b.SpecialFunction, w + ".SpecialFunction") || !same(a.Road, b.Road, w + ".Road") ||
        !same(a.isTransit, b.isTransit, w + ".isTransit") || !same(a.Number, b.Number, w + ".Number") ||
        !same(a.SourceNnumber, b.SourceNnumber, w + ".SourceNnumber") ||
        !same(a.CorrectWay, b.CorrectWay, w + ".CorrectWay") || !same(a.VisibleFrom, b.VisibleFrom, w + ".VisibleFrom") ||
        !same(a.flower, b.flower, w + ".flower") || !same(a.flower2, b.flower2, w + ".flower2"))
        return false;
    // The piece counts were found equal above, so the index is valid on both sides. Pieces are
    // matched by position.
    for (std::size_t i = 0; i < a.ObjectsToDraw.size(); ++i) {
        const ObjectToDraw& pa = a.ObjectsToDraw[i];
        const ObjectToDraw& pb = b.ObjectsToDraw[i];
        // Rotations are compared by bits because == would call a NaN different from itself and
        // would take 0.0 and -0.0 as equal; here -0.0 against 0.0 is a difference.
        if (!same(pa.Name, pb.Name, w + " piece name") || !same(pa.Parent, pb.Parent, w + " piece parent") ||
            !same(bitsOf(pa.Rotate.x), bitsOf(pb.Rotate.x), w + " rx") ||
            !same(bitsOf(pa.Rotate.y), bitsOf(pb.Rotate.y), w + " ry") ||
            !same(bitsOf(pa.Rotate.z), bitsOf(pb.Rotate.z), w + " rz"))
            return false;
    }
    return true;
}

// The entry point. It stops at the first mismatch, and both difference and the identity maps
// outlive the call, so each pair of towers needs a fresh TowerCompare.
bool TowerCompare::towers(const Tower& a, const Tower& b) {
    const mainSave& ma = a.MainSave;
    const mainSave& mb = b.MainSave;
    // As with the cell flags, the position is the only link between the rows and the number in the
    // text: counter 0 is lastAddNrEND and counter 9 is specialsVisited.
    const std::int32_t counters[2][10] = {
        {ma.lastAddNrEND, ma.LastHintNrEND, ma.lastAddNrPOINT, ma.LastHintNrPOINT, ma.lastAddNrSPECIAL,
         ma.LastHintNrSPECIAL, ma.targetsALL, ma.targetsVisited, ma.specialsALL, ma.specialsVisited},
        {mb.lastAddNrEND, mb.LastHintNrEND, mb.lastAddNrPOINT, mb.LastHintNrPOINT, mb.lastAddNrSPECIAL,
         mb.LastHintNrSPECIAL, mb.targetsALL, mb.targetsVisited, mb.specialsALL, mb.specialsVisited}};
    for (int i = 0; i < 10; ++i)
        if (!same(counters[0][i], counters[1][i], "MainSave counter " + std::to_string(i))) return false;
    // The identity maps fill up as the lists are walked. If a machine is in both
    // HorizontalElevators and ElevatorControls of a, but b holds two equal copies, the first
    // meeting pairs it with one copy and the second reports "is shared differently". X, Y and Z
    // must also match here, before the cell loops at the end rely on them.
    if (!same(ma.heroVisibleFrom, mb.heroVisibleFrom, "MainSave.heroVisibleFrom") ||
        !coordinates(a.heroPosition, b.heroPosition, "heroPosition") || !same(a.heroObject, b.heroObject, "heroObject") ||
        !controls(a.DefaultElevatorStarts, b.DefaultElevatorStarts, "DefaultElevatorStarts") ||
        !controls(a.StationaryElevators, b.StationaryElevators, "StationaryElevators") ||
        !controls(a.HorizontalElevators, b.HorizontalElevators, "HorizontalElevators") ||
        !controls(a.ElevatorControls, b.ElevatorControls, "ElevatorControls") ||
        !same(a.OuterWalls, b.OuterWalls, "OuterWalls") || !same(a.X, b.X, "X") || !same(a.Y, b.Y, "Y") ||
        !same(a.Z, b.Z, "Z") || !coordinates(a.Start, b.Start, "Start") || !coordinates(a.End, b.End, "End") ||
        !same(a.TopList.size(), b.TopList.size(), "TopList size"))
        return false;
    // A point shared with heroPosition was paired above, so a separate copy in the other tower
    // shows up here even when its numbers are equal.
    for (std::size_t i = 0; i < a.TopList.size(); ++i)
        if (!coordinates(a.TopList[i], b.TopList[i], "TopList")) return false;
    if (!points(a.topTargetPoints, b.topTargetPoints, "topTargetPoints") ||
        !points(a.topSpecialPoints, b.topSpecialPoints, "topSpecialPoints") ||
        !same(a.ShortcutWays.size(), b.ShortcutWays.size(), "ShortcutWays size"))
        return false;
    for (std::size_t i = 0; i < a.ShortcutWays.size(); ++i) {
        const ShortcutWay& sa = a.ShortcutWays[i];
        const ShortcutWay& sb = b.ShortcutWays[i];
        if (!same(sa.Road, sb.Road, "ShortcutWay.Road") || !same(sa.Correct, sb.Correct, "ShortcutWay.Correct") ||
            !same(sa.WayLong, sb.WayLong, "WayLong") || !coordinates(sa.From, sb.From, "From") ||
            !coordinates(sa.To, sb.To, "To") || !same(sa.NumFrom, sb.NumFrom, "NumFrom") ||
            !same(sa.NumTo, sb.NumTo, "NumTo"))
            return false;
    }
    // The stack sizes are compared last because the loop below depends on them.
    if (!coordinates(a.LongestRoad.Where, b.LongestRoad.Where, "LongestRoad.Where") ||
        !same(a.LongestRoad.Number, b.LongestRoad.Number, "LongestRoad.Number") ||
        !same(a.MoreTurns, b.MoreTurns, "MoreTurns") ||
        !same(a.visibleFromDirections, b.visibleFromDirections, "visibleFromDirections") ||
        !same(TowerPrivateAccess::zone(a), TowerPrivateAccess::zone(b), "zone") ||
        !same(TowerPrivateAccess::tueShortMinLength(a), TowerPrivateAccess::tueShortMinLength(b), "tueShortMinLength") ||
        !same(TowerPrivateAccess::falseShortMinLength(a), TowerPrivateAccess::falseShortMinLength(b), "falseShort") ||
        !same(TowerPrivateAccess::ifPopThenTop(a), TowerPrivateAccess::ifPopThenTop(b), "ifPopThenTop") ||
        !same(TowerPrivateAccess::stos(a).size(), TowerPrivateAccess::stos(b).size(), "stos size"))
        return false;
    // auto makes copies of both stacks, so popping leaves the towers untouched. Testing only sa
    // for empty is enough since the sizes are equal. Steps are compared from the top down, the
    // latest push first.
    for (auto sa = TowerPrivateAccess::stos(a), sb = TowerPrivateAccess::stos(b); !sa.empty(); sa.pop(), sb.pop()) {
        // These refer into the copied stacks and stay valid until the loop's own pop.
        const Step& x = sa.top();
        const Step& y = sb.top();
        if (!coordinates(x.Coordinates, y.Coordinates, "stos step") || !same(x.Cover.size(), y.Cover.size(), "Cover size"))
            return false;
        for (std::size_t i = 0; i < x.Cover.size(); ++i)
            if (!coordinates(x.Cover[i].Coordinates, y.Cover[i].Coordinates, "CoverItem") ||
                !same(x.Cover[i].VisibleFromKey, y.Cover[i].VisibleFromKey, "VisibleFromKey") ||
                !same(x.Cover[i].From, y.Cover[i].From, "CoverItem.From"))
                return false;
    }
    // The bounds come from a alone, which holds for b because the dimensions were compared above.
    // The matrix is indexed by floor first, then x, then z, and the label follows that order, as
    // in "cell y0 x1 z0.gift differs".
    for (std::int32_t y = 0; y < a.Y; ++y)
        for (std::int32_t x = 0; x < a.X; ++x)
            for (std::int32_t z = 0; z < a.Z; ++z)
                if (!field(a.TowerMatrix(y, x, z), b.TowerMatrix(y, x, z),
                           "cell y" + std::to_string(y) + " x" + std::to_string(x) + " z" + std::to_string(z)))
                    return false;
    return true;
}

}  // namespace game::testing
