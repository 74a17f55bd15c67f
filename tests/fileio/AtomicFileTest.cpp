// Crash-safe writes: the old file survives a failed write at any step, no
// name placed beforehand redirects a write, and reads tell a missing file
// from an oversized or non-regular one without ever waiting on it. A file
// read in pieces gives its bytes as a whole read does, and a file cut
// short while read is a short read.
#include "fileio/AtomicFile.h"
#include "fileio/FileCalls.h"
#include "fileio/FileReader.h"

#include <cerrno>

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

// Whichever step fails (the write, the sync, the rename) the old file is
// whole afterwards, no temporary is left, and the error names the step.
TEST_F(AtomicFileTest, AFailureAtAnyStepKeepsTheOldFileAndSaysWhichStep) {
    const std::string path = dir + "/hl.dat";
    ASSERT_TRUE(fileio::writeFileAtomically(path, bytesOf("kept")).ok);
    const struct {
        long failAt;
        int error;
        const char* says;
        fileio::FileError kind;
    } cases[] = {
        {1, ENOSPC, "cannot write", fileio::FileError::NoSpace},
        {2, EIO, "cannot sync", fileio::FileError::Other},
        {3, EROFS, "cannot replace", fileio::FileError::NotWritable},
    };
    for (const auto& c : cases) {
        fileio::setFaultPlan({c.failAt, c.error, false});
        const fileio::WriteResult result = fileio::writeFileAtomically(path, bytesOf("lost?"));
        fileio::clearFaultPlan();
        EXPECT_FALSE(result.ok) << c.says;
        EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
        EXPECT_EQ(result.kind, c.kind) << c.says;
        const auto read = fileio::readWholeFile(path, 1024);
        ASSERT_EQ(read.status, fileio::ReadStatus::Ok);
        EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), "kept") << c.says;
        EXPECT_EQ(std::system(("test -z \"$(ls '" + dir + "' | grep -v '^hl.dat$')\"").c_str()), 0) << c.says;
    }
}

// Whatever stands at the old fixed temporary name (a folder, a link to a
// file outside the folder) neither stops the write nor receives it.
TEST_F(AtomicFileTest, NothingPlacedAtATemporaryNameIsWrittenThrough) {
    const std::string path = dir + "/pi.dat";
    const std::string outside = dir + "/outside.txt";
    ASSERT_TRUE(fileio::writeFileAtomically(outside, bytesOf("not yours")).ok);
    ASSERT_EQ(::symlink(outside.c_str(), (path + ".tmp").c_str()), 0);
    ASSERT_EQ(::mkdir((dir + "/sp.dat.tmp").c_str(), 0700), 0);
    EXPECT_TRUE(fileio::writeFileAtomically(path, bytesOf("tower")).ok);
    EXPECT_TRUE(fileio::writeFileAtomically(dir + "/sp.dat", bytesOf("points")).ok);
    const auto read = fileio::readWholeFile(outside, 1024);
    EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), "not yours");
    const auto temp = fileio::createTemporary(path);
    ASSERT_GE(temp.fd, 0);
    ::close(temp.fd);
    EXPECT_TRUE(fileio::isTemporaryNameFor(temp.path.substr(dir.size() + 1), "pi.dat")) << temp.path;
    EXPECT_FALSE(fileio::isTemporaryNameFor("pi.dat.tmp", "pi.dat"));
    EXPECT_NE(fileio::createTemporary(path).path, temp.path);  // not predictable from the last one
}

TEST_F(AtomicFileTest, ReadTellsMissingOversizedAndNonRegularFilesApart) {
    EXPECT_EQ(fileio::readWholeFile(dir + "/none.dat", 10).status, fileio::ReadStatus::Missing);
    ASSERT_TRUE(fileio::writeFileAtomically(dir + "/big.dat", std::vector<std::uint8_t>(11, 7)).ok);
    EXPECT_EQ(fileio::readWholeFile(dir + "/big.dat", 10).status, fileio::ReadStatus::TooLarge);
    EXPECT_EQ(fileio::readWholeFile(dir, 10).status, fileio::ReadStatus::NotRegular);
#if !defined(__EMSCRIPTEN__)  // the browser's file system has neither pipes nor links a player could place
    // A pipe is refused at once, never waited on for a writer.
    ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
    EXPECT_EQ(fileio::readWholeFile(dir + "/pipe", 10).status, fileio::ReadStatus::NotRegular);
    // A link is not read through unless the caller asks for it.
    ASSERT_EQ(::symlink((dir + "/big.dat").c_str(), (dir + "/link").c_str()), 0);
    EXPECT_EQ(fileio::readWholeFile(dir + "/link", 100).status, fileio::ReadStatus::NotRegular);
    fileio::ReadOptions follow;
    follow.followSymlink = true;
    EXPECT_EQ(fileio::readWholeFile(dir + "/link", 100, follow).status, fileio::ReadStatus::Ok);
#endif
}

// The head check sees the first bytes and the size before anything else is read.
TEST_F(AtomicFileTest, TheHeadCheckRefusesBeforeTheWholeFileIsRead) {
    ASSERT_TRUE(fileio::writeFileAtomically(dir + "/f", std::vector<std::uint8_t>(100, 1)).ok);
    fileio::ReadOptions options;
    options.headBytes = 8;
    std::size_t seen = 0;
    std::uint64_t size = 0;
    options.vetHead = [&](const std::uint8_t*, std::size_t n, std::uint64_t total) {
        seen = n;
        size = total;
        return std::string(total > 50 ? "too large for its header" : "");
    };
    const auto refused = fileio::readWholeFile(dir + "/f", 1000, options);
    EXPECT_EQ(refused.status, fileio::ReadStatus::Refused);
    EXPECT_EQ(refused.error, "too large for its header");
    EXPECT_EQ(seen, 8u);
    EXPECT_EQ(size, 100u);
    options.vetHead = [](const std::uint8_t*, std::size_t, std::uint64_t) { return std::string(); };
    const auto read = fileio::readWholeFile(dir + "/f", 1000, options);
    ASSERT_EQ(read.status, fileio::ReadStatus::Ok);
    EXPECT_EQ(read.bytes, std::vector<std::uint8_t>(100, 1));
}

TEST_F(AtomicFileTest, AFileReadInPiecesGivesItsBytesTheCheckedHeadFirst) {
    std::vector<std::uint8_t> bytes(10000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    ASSERT_TRUE(fileio::writeFileAtomically(dir + "/f", bytes).ok);
    for (std::size_t piece : {1u, 7u, 100u, 4096u, 20000u}) {
        fileio::ReadOptions options;
        options.headBytes = 100;
        options.vetHead = [](const std::uint8_t*, std::size_t, std::uint64_t) { return std::string(); };
        fileio::FileReader file(dir + "/f", 20000, options);
        ASSERT_EQ(file.status(), fileio::ReadStatus::Ok);
        EXPECT_EQ(file.size(), bytes.size());
        std::vector<std::uint8_t> read;
        std::vector<std::uint8_t> buffer(piece);
        while (const std::size_t n = file.read(buffer.data(), buffer.size()))
            read.insert(read.end(), buffer.begin(), buffer.begin() + static_cast<long>(n));
        EXPECT_EQ(read, bytes) << "pieces of " << piece;
        EXPECT_FALSE(file.failed());
        EXPECT_EQ(file.position(), bytes.size());
    }
}

TEST_F(AtomicFileTest, AFileCutShortWhileReadIsAShortRead) {
    ASSERT_TRUE(fileio::writeFileAtomically(dir + "/f", std::vector<std::uint8_t>(10000, 3)).ok);
    fileio::FileReader file(dir + "/f", 20000);
    ASSERT_EQ(file.status(), fileio::ReadStatus::Ok);
    ASSERT_EQ(::truncate((dir + "/f").c_str(), 4000), 0);
    std::vector<std::uint8_t> buffer(3000);
    std::size_t got = 0;
    while (const std::size_t n = file.read(buffer.data(), buffer.size())) got += n;
    EXPECT_EQ(got, 4000u);
    EXPECT_TRUE(file.failed());
    EXPECT_EQ(file.error(), "short read of " + dir + "/f");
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
