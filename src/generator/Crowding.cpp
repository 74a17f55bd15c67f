// IsPossibleToGo: may the walk enter a cell? A crowding count over the
// 3 x 3 x 3 block around it keeps roads apart (and away from the end cell
// and dead ends), then the two line-of-sight tests keep the road readable
// from the viewing sides (Legality.h). Reads the tower only.
#include "generator/Legality.h"
#include "generator/TowerGenerator.h"

namespace game {

bool isCrowded(const RoadLayer& layer, bool moreTurns, const Coordinates& d) {
    // Each taken cell of the block weighs, with more turns: a dead end 3 and
    // the end cell 10 (both 13), any other cell 2 when it shares a face with
    // d and 1 otherwise; with fewer turns: 1, plus 1 for a dead end and 10
    // for the end cell.
    const BlockCensus n = layer.censusAround(d);
    if (moreTurns) return 3 * n.deadEnds + 10 * n.ends + 2 * n.plainFaces + n.plainOthers >= 5;
    return n.plainFaces + n.plainOthers + n.flagged + n.deadEnds + 10 * n.ends >= 3;
}

game::CanBe TowerGenerator::IsPossibleToGo(const Coordinates& direction, std::int32_t visibledirections) const {
    // A one-off question: the walk keeps its own layer, this builds one.
    const RoadLayer layer(tower_);
    std::vector<Coordinates> sight;
    game::CanBe answer;
    answer.Status = isPossibleToGo(tower_, layer, direction, visibledirections, sight,
                                   [&](const Coordinates& c, std::size_t side, std::string_view from) {
                                       answer.Cover.push_back(cover::makeItem(c, side, from));
                                   });
    if (!answer.Status) answer.Cover.clear();
    return answer;
}

}  // namespace game
