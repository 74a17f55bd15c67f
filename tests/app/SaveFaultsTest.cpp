// The game binary on data folders a player's machine can hand it: something
// other than a file at a save name (a folder, a link to a file outside, a
// pipe), something at the names older builds used for their temporaries, a
// save file the player may not open, a folder that cannot be written, and a
// second game on the folder. Each row says what the next start must do;
// afterwards `towerctl check` must agree with what the game did. Rows that
// need an ordinary user (root may open anything) run the game as `nobody`
// through setpriv when the tests run as root.
#include <gtest/gtest.h>

#include "RunProgram.h"
#include "TestFolders.h"
#include "fileio/FolderLock.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#ifndef TOWER_PATH
#error "TOWER_PATH must name the tower binary"
#endif

namespace {

namespace fs = std::filesystem;

struct Ran {
    int exitCode = -1;
    std::string out, err;
};

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool canBecomeNobody() { return ::geteuid() != 0 || fs::exists("/usr/bin/setpriv"); }

Ran run(std::vector<std::string> args, bool asNobody) {
    if (asNobody && ::geteuid() == 0)
        args.insert(args.begin(), {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"});
    const std::string errPath = ::testing::TempDir() + "save_faults_stderr_" + std::to_string(::getpid());
    const testsupport::ProgramRun ran = testsupport::runProgram(args, errPath);
    Ran result{ran.exitCode, ran.out, readText(errPath)};
    fs::remove(errPath);
    return result;
}

// Every name in the folder with its bytes (a link or a folder as a marker).
std::map<std::string, std::string> contents(const std::string& dir) {
    std::map<std::string, std::string> all;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_symlink()) all[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file()) all[name] = readText(entry.path().string());
        else all[name] = "not a file";
    }
    return all;
}

void chownTree(const std::string& path) {
    if (::geteuid() != 0) return;
    ASSERT_EQ(std::system(("chown -R nobody:nogroup '" + path + "'").c_str()), 0);
}

struct Fault {
    const char* what;
    bool asNobody;
    std::function<void(const std::string& dir, const std::string& outside)> spoil;
    int exitCode;              // the game's
    const char* says;          // on its standard error ("" when nothing needs saying)
    bool folderUnchanged;      // nothing written, moved or removed
    std::vector<std::string> setAside;
    int checkAfter;            // towerctl check's exit code on the folder the game left
};

TEST(SaveFaults, EachFolderIsResumedOrLeftAloneAsItMustBe) {
    if (!canBecomeNobody()) GTEST_SKIP() << "setpriv is needed to run the game as an ordinary user";
    const auto link = [](const std::string& target, const std::string& at) {
        ASSERT_EQ(::symlink(target.c_str(), at.c_str()), 0);
    };
    const Fault faults[] = {
        {"a folder at pi.dat", false, [](const std::string& d, const std::string&) {
             fs::remove(d + "/pi.dat");
             fs::create_directories(d + "/pi.dat/inside");
         }, 0, "pi.dat: cannot be read", false, {"pi.dat", "sp.dat"}, 0},
        {"a link at sp.dat to a file outside", false, [&](const std::string& d, const std::string& o) {
             fs::remove(d + "/sp.dat");
             link(o, d + "/sp.dat");
         }, 0, "sp.dat: cannot be read", false, {"sp.dat"}, 0},
        {"a pipe at hl.dat", false, [](const std::string& d, const std::string&) {
             fs::remove(d + "/hl.dat");
             ASSERT_EQ(::mkfifo((d + "/hl.dat").c_str(), 0600), 0);
         }, 0, "hl.dat: cannot be read", false, {"hl.dat"}, 0},
        {"links at the old temporary names", false, [&](const std::string& d, const std::string& o) {
             for (const char* name : {"pi.dat.tmp", "sp.dat.tmp", "hl.dat.tmp", "settings.txt.tmp"})
                 link(o, d + "/" + name);
         }, 0, "", false, {}, 0},
        {"a pipe at the points file's old temporary name", false, [](const std::string& d, const std::string&) {
             ASSERT_EQ(::mkfifo((d + "/sp.dat.tmp").c_str(), 0600), 0);
         }, 0, "", false, {}, 0},
        {"a tower file the player may not open", true, [](const std::string& d, const std::string&) {
             ::chmod((d + "/pi.dat").c_str(), 0);
         }, 0, "pi.dat: cannot be opened", true, {}, 1},
        {"a hero file the player may not open", true, [](const std::string& d, const std::string&) {
             ::chmod((d + "/hl.dat").c_str(), 0);
         }, 0, "hl.dat: cannot be opened", true, {}, 1},
        {"a folder the player may not write", true, [](const std::string& d, const std::string&) {
             ::chmod(d.c_str(), 0500);
         }, 0, "not saved", true, {}, 0},
    };
    for (const Fault& f : faults) {
        const std::string root = testsupport::freshTestFolder("save_faults", std::to_string(&f - faults));
        const std::string dir = root + "/data";
        const std::string outside = root + "/outside.txt";
        std::ofstream(outside) << "the player's own file";
        ASSERT_EQ(run({TOWERCTL_PATH, "new-level", "--level", "3", "--seed", "5", "--data", dir}, false).exitCode, 0);
        chownTree(root);
        f.spoil(dir, outside);
        const auto before = contents(dir);
        const Ran game = run({TOWER_PATH, "--headless", "--scene", "play", "--frames", "20", "--seed", "1",
                              "--data-dir", dir}, f.asNobody);
        EXPECT_EQ(game.exitCode, f.exitCode) << f.what << "\n" << game.err;
        if (*f.says) {
            EXPECT_NE(game.err.find(f.says), std::string::npos) << f.what << ":\n" << game.err;
        }
        if (f.folderUnchanged) {
            EXPECT_EQ(contents(dir), before) << f.what;
        }
        for (const std::string& name : f.setAside)
            EXPECT_TRUE(fs::exists(fs::symlink_status(dir + "/" + name + ".damaged"))) << f.what << ": " << name;
        EXPECT_EQ(readText(outside), "the player's own file") << f.what;
        const Ran check = run({TOWERCTL_PATH, "check", dir}, f.asNobody);
        EXPECT_EQ(check.exitCode, f.checkAfter) << f.what << ":\n" << check.out;
        EXPECT_NE(check.out.find("next start: "), std::string::npos) << check.out;
        ::chmod(dir.c_str(), 0700);
        fs::remove_all(root);
    }
}

// A second game on a folder in use says so, exits with its own code and
// writes nothing; the check (which only reads) still answers.
TEST(SaveFaults, ASecondGameOnAFolderInUseWritesNothing) {
    const std::string dir = testsupport::freshTestFolder("save_faults") + "/data";
    ASSERT_EQ(run({TOWERCTL_PATH, "new-level", "--level", "2", "--seed", "3", "--data", dir}, false).exitCode, 0);
    const auto before = contents(dir);
    const fileio::FolderLock first = fileio::FolderLock::take(dir);
    ASSERT_TRUE(first.held());
    const Ran second = run({TOWER_PATH, "--headless", "--scene", "play", "--frames", "5", "--data-dir", dir}, false);
    EXPECT_EQ(second.exitCode, 3) << second.err;
    EXPECT_NE(second.err.find(dir + " is in use by another game"), std::string::npos) << second.err;
    EXPECT_EQ(contents(dir), before);
    EXPECT_EQ(run({TOWERCTL_PATH, "new-level", "--level", "4", "--data", dir}, false).exitCode, 1);
    EXPECT_EQ(contents(dir), before);
    EXPECT_EQ(run({TOWERCTL_PATH, "check", dir}, false).exitCode, 0);
}

}  // namespace
