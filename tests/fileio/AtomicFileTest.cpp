// Crash-safe writes: the old file survives a failed write, and reads tell a
// missing file from a damaged or oversized one.
#include "fileio/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks atomic replacement, bounded reading, moving a file aside and creating nested folders
// against the real file system. Each test gets a folder of its own from SetUp, builds its paths
// from the shared dir string, and loses the folder with its contents in TearDown. The read tests
// create their input through the library's own writer, so they lean on writing as well.
// Preparatory steps use ASSERT, since the checks after them mean nothing once one has failed.
class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the six X characters, so the pattern must be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/fileio-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::string cmd = "rm -rf '" + dir + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    std::string dir;
};

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

TEST_F(AtomicFileTest, WriteReplacesWholeFileAndLeavesNoTemporary) {
    const std::string path = dir + "/pi.dat";
    ASSERT_TRUE(fileio::writeFileAtomically(path, bytesOf("first version, long")).ok);
    ASSERT_TRUE(fileio::writeFileAtomically(path, bytesOf("second")).ok);
    auto read = fileio::readWholeFile(path, 1024);
    ASSERT_EQ(read.status, fileio::ReadStatus::Ok);
    EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), "second");
    EXPECT_FALSE(fileio::fileExists(path + ".tmp"));
}

TEST_F(AtomicFileTest, FailedWriteKeepsOldFileAndReportsWhy) {
    const std::string path = dir + "/hl.dat";
    ASSERT_TRUE(fileio::writeFileAtomically(path, bytesOf("kept")).ok);
    // A folder standing where the temporary file must go makes the write fail
    // the way a full or read-only disk would: before the old file is touched.
    ASSERT_EQ(::mkdir((path + ".tmp").c_str(), 0700), 0);
    auto result = fileio::writeFileAtomically(path, bytesOf("lost?"));
    EXPECT_FALSE(result.ok);
    // The message has to name the temporary file, where the failure happened, and not just the
    // target.
    EXPECT_NE(result.error.find("hl.dat.tmp"), std::string::npos) << result.error;
    auto read = fileio::readWholeFile(path, 1024);
    ASSERT_EQ(read.status, fileio::ReadStatus::Ok);
    EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), "kept");
}

TEST_F(AtomicFileTest, ReadTellsMissingOversizedAndNonRegularFilesApart) {
    EXPECT_EQ(fileio::readWholeFile(dir + "/none.dat", 10).status, fileio::ReadStatus::Missing);
    // Eleven bytes against a limit of 10 is the smallest size that must be refused.
    ASSERT_TRUE(fileio::writeFileAtomically(dir + "/big.dat", std::vector<std::uint8_t>(11, 7)).ok);
    EXPECT_EQ(fileio::readWholeFile(dir + "/big.dat", 10).status, fileio::ReadStatus::TooLarge);
    EXPECT_EQ(fileio::readWholeFile(dir, 10).status, fileio::ReadStatus::Error);
}

TEST_F(AtomicFileTest, MoveAsideKeepsTheDamagedCopy) {
    const std::string path = dir + "/sp.dat";
    ASSERT_TRUE(fileio::writeFileAtomically(path, bytesOf("garbage")).ok);
    ASSERT_TRUE(fileio::moveAside(path, ".damaged"));
    EXPECT_FALSE(fileio::fileExists(path));
    EXPECT_TRUE(fileio::fileExists(path + ".damaged"));
}

TEST_F(AtomicFileTest, MakeDirectoriesCreatesNestedPrivateFolders) {
    const std::string nested = dir + "/a/b/c";
    ASSERT_TRUE(fileio::makeDirectories(nested));
    struct stat info {};
    ASSERT_EQ(::stat(nested.c_str(), &info), 0);
    // st_mode also carries the file type, so the mask keeps only the nine permission bits for the
    // comparison.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(fileio::makeDirectories(nested));  // already there is fine
}

}  // namespace
