// The automatic player's knowledge of a level: from each cell the hero may
// rest in, the moves a player has (tap a marked cell, board a cabin that
// the range calls to its stop, press up, down, magnet or trapdoor) and the
// cell each one leads to. It asks the game's own rules (the range, the
// machine calls, which buttons show and what their handlers do) on a tower
// of its own, read from the level's save, so planning never touches the
// tower in play. Plain data and rules; no engine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Coordinates.h"
#include "model/Tower.h"

namespace game::autoplay {

enum class MoveKind {
    Walk,      // tap a marked cell
    Board,     // tap the cabin standing at a marked stop
    Up,        // machine buttons, pressed at a stop
    Down,
    Magnet,
    Trapdoor,
};

struct Move {
    MoveKind kind = MoveKind::Walk;
    Coordinates cell;    // Walk, Board: the cell to tap; buttons: the hero's stop
    Coordinates result;  // where the hero comes to rest
    // The result is a guess: the trapdoor drops the hero onto a cabin that
    // may stand anywhere in its shaft.
    bool uncertain = false;

    bool operator==(const Move&) const = default;
};

// "Walk", "Board", "Up", ...; the buttons by the interface's field names
// ("Up", "Down", "Magnes", "Zapadnia").
const char* moveName(MoveKind kind);
bool isButton(MoveKind kind);

// The cells of a level and the moves between them, as a planner reads them.
class MoveSource {
public:
    virtual ~MoveSource() = default;
    // Width, floors, depth.
    virtual Coordinates size() const = 0;
    // The moves from a hero resting at h; empty outside the level.
    virtual const std::vector<Move>& movesFrom(const Coordinates& h) = 0;

    bool contains(const Coordinates& c) const {
        const Coordinates s = size();
        return c.X >= 0 && c.X < s.X && c.Y >= 0 && c.Y < s.Y && c.Z >= 0 && c.Z < s.Z;
    }
    std::int64_t cellKey(const Coordinates& c) const {
        const Coordinates s = size();
        return (std::int64_t(c.Y) * s.X + c.X) * s.Z + c.Z;
    }
};

class PlayGraph : public MoveSource {
public:
    // The graph's own tower: its range flags and machine calls are scratch.
    explicit PlayGraph(std::shared_ptr<Tower> tower);

    const Tower& tower() const { return *tower_; }
    Coordinates size() const override { return Coordinates(tower_->Y, tower_->X, tower_->Z); }
    // In a fixed order: taps in the range's marking order, then the buttons.
    // Worked out once per cell and kept: the graph's tower never changes.
    const std::vector<Move>& movesFrom(const Coordinates& h) override;

private:
    std::vector<Move> computeMoves(const Coordinates& h);
    void addButtonMoves(const Coordinates& h, std::vector<Move>& moves) const;
    bool trapdoorLanding(const Coordinates& h, Move& move) const;

    std::shared_ptr<Tower> tower_;
    // By cell key; `known_` tells the cells worked out so far.
    std::vector<std::vector<Move>> moves_;
    std::vector<bool> known_;
};

}  // namespace game::autoplay
