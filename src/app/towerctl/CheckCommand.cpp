// `towerctl check` (see the header).
#include "app/towerctl/CheckCommand.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "play/MainSaves.h"

namespace towerctl {
namespace {

std::size_t visited(const std::vector<game::TopPoint>& points) {
    std::size_t n = 0;
    for (const auto& p : points) n += p.iWasHere ? 1 : 0;
    return n;
}

void printStatus(const char* file, game::LoadStatus status) {
    const char* text = status == game::LoadStatus::Loaded ? "read" : status == game::LoadStatus::Missing ? "missing" : "damaged";
    std::cout << file << ": " << text << "\n";
}

std::string cell(const game::CoordinatesRef& c) {
    if (!c) return "none";
    return "y " + std::to_string(c->Y) + ", x " + std::to_string(c->X) + ", z " + std::to_string(c->Z);
}

int runCheck(const std::string& dir) {
    const game::SaveFolder folder{dir, game::OnDamage::LeaveInPlace};
    const auto hero = game::loadHeroPosition(folder);
    const auto tower = game::Load(folder);
    printStatus(game::HeroFileName, hero.status);
    if (hero.loaded())
        std::cout << "  level " << hero.record.currentLevel << ", hero at " << cell(hero.record.hp)
                  << (hero.record.loadNextLevel ? ", next level due" : "") << "\n";
    printStatus(game::TowerFileName, tower.status);
    if (tower.loaded()) {
        const game::Tower& t = *tower.record;
        std::cout << "  " << t.X << " x " << t.Y << " x " << t.Z << " cells, " << t.DefaultElevatorStarts.size()
                  << " moving and " << t.StationaryElevators.size() << " stationary machines, "
                  << t.HorizontalElevators.size() << " platforms\n"
                  << "  target points " << visited(t.topTargetPoints) << " of " << t.topTargetPoints.size()
                  << " visited, special points " << visited(t.topSpecialPoints) << " of " << t.topSpecialPoints.size()
                  << " visited\n";
    }
    for (const std::string& line : hero.problems) std::cout << "problem: " << line << "\n";
    for (const std::string& line : tower.problems) std::cout << "problem: " << line << "\n";
    const bool damaged = !hero.problems.empty() || !tower.problems.empty();
    if (hero.loaded() && hero.record.loadNextLevel)
        std::cout << "next start: builds level " << hero.record.currentLevel + 1 << "\n";
    else if (tower.loaded())
        std::cout << "next start: plays the saved level " << tower.record->Y << "\n";
    else
        std::cout << "next start: builds level " << (hero.loaded() ? hero.record.currentLevel : 1) << "\n";
    return damaged ? ExitBadSaveFile : ExitOk;
}

}  // namespace

Subcommand addCheckCommand(CLI::App& parent) {
    auto dir = std::make_shared<std::string>();
    CLI::App* app = parent.add_subcommand("check", "Load a data folder's save files as the level start would");
    app->add_option("DIR", *dir, "The data folder")->required();
    return Subcommand{app, [dir] { return runCheck(*dir); }};
}

}  // namespace towerctl
