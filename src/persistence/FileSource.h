// A file opened for reading, as the stream reader asks for its bytes: the
// file layer's checked reader behind the reader's source interface.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fileio/FileReader.h"
#include "nrbf/StreamCursor.h"

namespace game {

class FileSource final : public nrbf::ByteSource {
public:
    explicit FileSource(fileio::FileReader& file) : file_(file) {}
    std::size_t size() const override { return static_cast<std::size_t>(file_.size()); }
    std::size_t read(std::uint8_t* into, std::size_t most) override { return file_.read(into, most); }

private:
    fileio::FileReader& file_;
};

}  // namespace game
