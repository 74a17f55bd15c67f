// A set of files replaced together: an unfinished set is finished by the
// next opening only while its files are as it left them; a file another
// program rewrote since is never rolled back; a damaged journal changes no
// file; a crash's leftover temporaries are removed, nothing else.
#include "fileio/FileSet.h"
#include "fileio/FileCalls.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

class FileSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = ::testing::TempDir() + "file_set_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        write({"old a", "old b"});
    }
    void TearDown() override {
        fileio::clearFaultPlan();
        fs::remove_all(dir);
    }
    fileio::SetWriteResult write(const std::vector<std::string>& texts) {
        a = bytesOf(texts[0]);
        b = bytesOf(texts[1]);
        return fileio::writeFileSet(dir, {{"a.dat", &a}, {"b.dat", &b}});
    }
    std::string text(const std::string& name) const {
        std::ifstream in(dir + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // A set cut after its journal is in place: the first rename is refused.
    void leaveUnfinished() {
        // A set's calls end with the renames of its two files and a folder
        // sync: the crash comes at the first of those renames.
        fileio::setFaultPlan({});
        write({"new a", "new b"});
        const long calls = fileio::faultCountedCalls();
        fileio::clearFaultPlan();
        write({"old a", "old b"});
        fileio::setFaultPlan({calls - 2, EIO, true});
        write({"new a", "new b"});
        fileio::clearFaultPlan();
        ASSERT_TRUE(fs::exists(dir + "/" + fileio::SetJournalName));
    }
    std::string dir;
    std::vector<std::uint8_t> a, b;
};

TEST_F(FileSetTest, AnUnfinishedSetIsFinishedByTheNextOpening) {
    leaveUnfinished();
    EXPECT_EQ(text("a.dat") + text("b.dat"), "old aold b");
    const fileio::SetRecovery looked = fileio::recoverFileSet(dir, false);
    EXPECT_EQ(looked.found, fileio::PendingSet::Finished);
    EXPECT_EQ(looked.wouldBring.size(), 2u);
    EXPECT_EQ(text("a.dat"), "old a");  // looking changes nothing
    EXPECT_EQ(fileio::recoverFileSet(dir, true).found, fileio::PendingSet::Finished);
    EXPECT_EQ(text("a.dat") + text("b.dat"), "new anew b");
    EXPECT_FALSE(fs::exists(dir + "/" + fileio::SetJournalName));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 2);
}

TEST_F(FileSetTest, AFileRewrittenByAnotherProgramSinceIsNeverRolledBack) {
    leaveUnfinished();
    std::ofstream(dir + "/b.dat", std::ios::trunc) << "theirs";  // written in place, as .NET's File.Create does
    const fileio::SetRecovery recovery = fileio::recoverFileSet(dir, true);
    EXPECT_EQ(recovery.found, fileio::PendingSet::Dropped);
    EXPECT_EQ(text("a.dat") + text("b.dat"), "old atheirs");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 2);  // temporaries gone
}

TEST_F(FileSetTest, ADamagedJournalChangesNoFile) {
    std::ofstream(dir + "/" + fileio::SetJournalName) << "tower-save-set 1\nfile a.dat ../../etc/passwd";
    EXPECT_EQ(fileio::recoverFileSet(dir, true).found, fileio::PendingSet::Dropped);
    EXPECT_EQ(text("a.dat") + text("b.dat"), "old aold b");
    EXPECT_TRUE(write({"next a", "next b"}).ok);
}

TEST_F(FileSetTest, LeftoverTemporariesAreRemovedAndNothingElse) {
    const std::string ours = "a.dat.0123456789abcdef.tmp";
    std::ofstream(dir + "/" + ours) << "half";
    std::ofstream(dir + "/a.dat.tmp") << "not ours";
    fs::create_directories(dir + "/b.dat.fedcba9876543210.tmp");  // a folder is never removed
    EXPECT_EQ(fileio::removeLeftoverTemporaries(dir, {"a.dat", "b.dat"}), std::vector<std::string>{ours});
    EXPECT_TRUE(fs::exists(dir + "/a.dat.tmp"));
    EXPECT_TRUE(fs::exists(dir + "/b.dat.fedcba9876543210.tmp"));
}

}  // namespace
