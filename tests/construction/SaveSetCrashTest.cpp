// Every save that touches several files, interrupted at each of its writes,
// syncs and renames (a crash there, or that one call failing), leaves a
// folder that the next fresh start resumes either as before the save or as
// after it, never a mix of two levels. The saves are the game's own: the
// first start, a move onto a target point, the next level (the end panel's
// hero save, then the level start), a restart and a new game. A start
// builds its towers from a fixed seed, so "as after" is one known level.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <sstream>

#include "construction/LevelStart.h"
#include "fileio/FileCalls.h"
#include "model/RandomSource.h"
#include "play/MainSaves.h"
#include "play/SaveCheck.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t LevelSeed = 11;

// What a player finds after a fresh start on the folder. Only looking (the
// way the check reads it: an unfinished set's files from its temporaries,
// nothing written), or as the game itself starts, finishing what it finds.
enum class Start { LookOnly, AsTheGame };

std::string resumed(const std::string& directory, Start how = Start::LookOnly) {
    RandomSourceScope seeded(std::make_unique<Pcg32Random>(LevelSeed));
    MainState main;
    SaveSession session;
    SaveFolder folder(directory, OnDamage::MoveAside, &session);
    if (how == Start::LookOnly) {
        folder = lookAtSaveFolder(directory);
        folder.session = &session;
        session.writesRefused = SaveFailure::Other;
    }
    startLevel(main, folder, setLists());
    const Tower& t = *main.tower;
    std::ostringstream text;
    text << "level " << t.Y << ", start " << t.Start.Y << "/" << t.Start.X << "/" << t.Start.Z << ", end " << t.End.Y
         << "/" << t.End.X << "/" << t.End.Z << ", hero " << t.heroPosition->Y << "/" << t.heroPosition->X << "/"
         << t.heroPosition->Z << ", targets " << main.targetsVisited << "/" << main.targetsALL << ", specials "
         << main.specialsVisited << "/" << main.specialsALL;
    return text.str();
}

struct SaveUnderTest {
    const char* name;
    int level;  // the level played before the save (0: nothing saved yet)
    std::function<void(MainState&, const SaveFolder&)> save;
};

void startSeeded(MainState& main, const SaveFolder& folder) {
    RandomSourceScope seeded(std::make_unique<Pcg32Random>(LevelSeed));
    startLevel(main, folder, setLists());
}

void visitFirstTarget(MainState& main, const SaveFolder& folder) {
    TopPoint& target = main.tower->topTargetPoints.at(0);
    target.iWasHere = true;
    ++main.targetsVisited;
    main.tower->heroPosition = target.coordonates;
    saveMove(main, folder, true);
}

class SaveSetCrash : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = ::testing::TempDir() + "save_set_crash_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        fileio::clearFaultPlan();
        fs::remove_all(root_);
    }

    // A folder holding level `level` played a little (one target visited),
    // and the run's state as a fresh launch on it makes.
    void prepare(const std::string& directory, int level, MainState& main, SaveSession& session) {
        fs::remove_all(directory);
        fs::create_directories(directory);
        if (level > 0) {
            MainState played;
            SaveSession own;
            const SaveFolder folder(directory, OnDamage::MoveAside, &own);
            heroSave hero;
            hero.currentLevel = level;
            ASSERT_TRUE(writeHeroFile(folder, hero).ok);
            played.reloadLevel = true;
            startSeeded(played, folder);
            played.currentLevel = 0;
            visitFirstTarget(played, folder);
            ASSERT_TRUE(played.saveStatus.failure == SaveFailure::None);
            startSeeded(main, SaveFolder(directory, OnDamage::MoveAside, &session));
        }
    }

    // Runs the save once cleanly; answers the folder as resumed before and after, and its counted calls.
    long countCalls(const SaveUnderTest& s, std::string& before, std::string& after) {
        const std::string dir = root_ + "/clean";
        MainState main;
        SaveSession session;
        prepare(dir, s.level, main, session);
        before = resumed(dir);
        fileio::setFaultPlan({});
        s.save(main, SaveFolder(dir, OnDamage::MoveAside, &session));
        const long calls = fileio::faultCountedCalls();
        fileio::clearFaultPlan();
        after = resumed(dir);
        return calls;
    }

    std::string root_;
};

const SaveUnderTest Saves[] = {
    {"the first start", 0, [](MainState& m, const SaveFolder& f) { startSeeded(m, f); }},
    {"a move onto a point not visited yet", 6, [](MainState& m, const SaveFolder& f) {
         for (TopPoint& p : m.tower->topTargetPoints) {
             if (p.iWasHere) continue;
             p.iWasHere = true;
             ++m.targetsVisited;
             m.tower->heroPosition = p.coordonates;
             break;
         }
         saveMove(m, f, true);
     }},
    {"the next level", 2, [](MainState& m, const SaveFolder& f) {
         m.loadNextLevel = true;
         saveHeroLocalization(m, f);
         startSeeded(m, f);
     }},
    {"a restart from the menu", 3, [](MainState& m, const SaveFolder& f) {
         m.reloadLevel = true;
         startSeeded(m, f);
     }},
    {"a new game from the menu", 3, [](MainState& m, const SaveFolder& f) {
         m.newGame = true;
         startSeeded(m, f);
     }},
};

TEST_F(SaveSetCrash, EveryInterruptedSaveResumesAsBeforeOrAsAfterIt) {
    for (const SaveUnderTest& s : Saves) {
        std::string before, after;
        const long calls = countCalls(s, before, after);
        ASSERT_GT(calls, 2) << s.name;
        if (s.level > 0) {
            ASSERT_NE(before, after) << s.name;
        }
        for (const bool crash : {true, false}) {
            for (long n = 1; n <= calls; ++n) {
                const std::string dir = root_ + "/cut";
                MainState main;
                SaveSession session;
                prepare(dir, s.level, main, session);
                fileio::setFaultPlan({n, crash ? EIO : ENOSPC, crash});
                s.save(main, SaveFolder(dir, OnDamage::MoveAside, &session));
                fileio::clearFaultPlan();
                const std::string found = resumed(dir);
                const bool one = found == after || found == before;
                // Nothing saved yet: the folder holds no save file or all three.
                const SaveFolder seen = lookAtSaveFolder(dir);
                int present = 0;
                for (const char* name : {TowerFileName, PointsFileName, HeroFileName})
                    present += fs::exists(seen.path(name)) ? 1 : 0;
                EXPECT_TRUE(present == 0 || present == 3) << s.name << " at call " << n << ": " << present;
                EXPECT_TRUE(one) << s.name << (crash ? ", crash" : ", failure") << " at call " << n << " of "
                                 << calls << ":\n  found  " << found << "\n  before " << before << "\n  after  "
                                 << after;
                // The check, which only reads, says the game resumes the folder as it is.
                const SaveCheck check = checkSaveFolder(dir);
                EXPECT_EQ(check.verdict, SaveVerdict::Resumes) << s.name << " at call " << n << ":\n"
                                                               << (check.problems.empty() ? "" : check.problems[0]);
                EXPECT_EQ(resumed(root_ + "/cut", Start::AsTheGame), found) << s.name << " at call " << n;
                if (!crash) {
                    // A failed save is kept: the state in memory is the level
                    // after it, and the next save writes the whole set.
                    EXPECT_EQ(main.saveStatus.failure == SaveFailure::None, session.unsaved.empty()) << s.name;
                    saveMove(main, SaveFolder(dir, OnDamage::MoveAside, &session), false);
                    EXPECT_TRUE(session.unsaved.empty()) << s.name << " at call " << n;
                    EXPECT_EQ(resumed(dir), after) << s.name << ", failure at call " << n << " then a move";
                }
            }
        }
    }
}

// The check's verdicts on the folders a player can have: what it says the
// next start does, and its exit code's meaning.
TEST_F(SaveSetCrash, TheCheckSaysWhatTheNextStartWillDo) {
    const std::string dir = root_ + "/check";
    MainState main;
    SaveSession session;
    EXPECT_EQ(checkSaveFolder(root_ + "/no such folder").verdict, SaveVerdict::NoFolder);
    fs::create_directories(dir);
    EXPECT_EQ(checkSaveFolder(dir).verdict, SaveVerdict::Resumes);  // a first start
    EXPECT_EQ(checkSaveFolder(dir).lines.back(), "next start: builds level 1");
    prepare(dir, 3, main, session);
    EXPECT_EQ(checkSaveFolder(dir).verdict, SaveVerdict::Resumes);
    EXPECT_EQ(checkSaveFolder(dir).lines.back(), "next start: plays the saved level 3");
    main.loadNextLevel = true;
    saveHeroLocalization(main, SaveFolder(dir, OnDamage::MoveAside, &session));
    EXPECT_EQ(checkSaveFolder(dir).verdict, SaveVerdict::Resumes);  // a due next level
    EXPECT_EQ(checkSaveFolder(dir).lines.back(), "next start: builds level 4");
    // A hero file of another level than the tower's.
    heroSave other;
    other.hp = main.tower->heroPosition;
    other.currentLevel = 4;
    ASSERT_TRUE(writeHeroFile(SaveFolder(dir), other).ok);
    SaveCheck mixed = checkSaveFolder(dir);
    EXPECT_EQ(mixed.verdict, SaveVerdict::Changes);
    ASSERT_FALSE(mixed.problems.empty());
    EXPECT_EQ(mixed.problems.back(), "hl.dat: names level 4, the tower is level 3; the hero starts at the level's start");
    fs::remove(dir + "/pi.dat");
    EXPECT_EQ(checkSaveFolder(dir).lines.back(), "next start: builds level 4");
    EXPECT_EQ(checkSaveFolder(dir).verdict, SaveVerdict::Changes);  // a level whose tower file is gone
}

}  // namespace
}  // namespace game
