// Reads one file from its start in pieces, with every check of a whole-file
// read (no link followed unless asked, never a wait on a pipe, only a
// regular file, within a size bound, the head check before anything else),
// so that a large file can be parsed as it comes in, with no copy of the
// whole of it in memory. No more than the size the file had when it was
// opened is read; a file that ends before that is a short read. Holds the
// file open until it is destroyed. Knows nothing of what the bytes mean;
// never throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fileio/AtomicFile.h"

namespace fileio {

class FileReader {
public:
    FileReader(const std::string& path, std::size_t maxBytes, const ReadOptions& options = {});
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Ok when the file may be read; otherwise why not (as readWholeFile
    // answers), and nothing is read.
    ReadStatus status() const { return status_; }
    const std::string& error() const { return error_; }
    std::uint64_t size() const { return size_; }
    std::uint64_t position() const { return done_; }

    // Up to `most` of the next bytes into `into`, answering how many: 0 at
    // the end, and 0 on a failure (then failed() is true and error() says
    // what happened).
    std::size_t read(std::uint8_t* into, std::size_t most);
    bool failed() const { return failed_; }

private:
    bool fail(const std::string& why);

    int fd_ = -1;
    std::string path_;
    ReadStatus status_ = ReadStatus::Error;
    std::string error_;
    std::uint64_t size_ = 0;
    std::uint64_t done_ = 0;
    // The head the check looked at, handed out before the rest of the file.
    std::vector<std::uint8_t> head_;
    std::size_t headGiven_ = 0;
    bool failed_ = false;
};

}  // namespace fileio
