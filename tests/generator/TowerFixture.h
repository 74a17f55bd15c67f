// Small hand-built towers for the generator's tests: lay road cells with
// their walk numbers, install a tape, and read the private walk state.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "generator/TowerGenerator.h"
#include "model/Tower.h"

namespace game::fixture {

inline std::unique_ptr<Tower> makeTower(int floors, int width = 7, int depth = 7) {
    return std::make_unique<Tower>(width, floors, depth, true, true, 2);
}

inline Field& road(Tower& t, const Coordinates& c, int number = 0, int sourceNumber = -1) {
    Field& cell = t.at(c);
    cell.Road = 1;
    cell.isTransit = true;
    cell.Number = number;
    cell.SourceNnumber = sourceNumber;
    return cell;
}

// Lays the cells in order with numbers first, first + 1, ...
inline void roadRun(Tower& t, std::initializer_list<Coordinates> cells, int first = 0, int sourceNumber = -1) {
    int n = first;
    for (const Coordinates& c : cells) road(t, c, n++, sourceNumber);
}

inline void addDeadEnd(Tower& t, const Coordinates& c) {
    t.at(c).SpecialFunction.TOP = true;
    t.TopList.push_back(shareCopy(c));
}

// Installs a tape and keeps a view of it to count draws.
struct TapeScope {
    explicit TapeScope(std::vector<std::uint64_t> numbers) {
        auto tape = std::make_unique<TapeRandom>(std::move(numbers));
        source = tape.get();
        scope = std::make_unique<RandomSourceScope>(std::move(tape));
    }
    TapeRandom* source = nullptr;
    std::unique_ptr<RandomSourceScope> scope;
};

}  // namespace game::fixture
