// The tower file's bytes both ways, and the look at a file's head (see the
// header).
#include "persistence/TowerFileCodec.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "nrbf/ByteCursor.h"
#include "nrbf/Reader.h"
#include "persistence/TowerConsistency.h"
#include "persistence/TowerStreamReader.h"
#include "persistence/TowerStreamWriter.h"

namespace game {

// Encodes a tower with the stream writer, and decodes one by trying the stream reader first and
// the object graph second.
nrbf::WriteResult encodeTowerFile(const Tower& tower) { return writeTowerStream(tower); }

namespace {

std::optional<RecordRead<std::unique_ptr<Tower>>> checked(TowerStreamRead streamed) {
    if (!streamed.tower) return std::nullopt;
    RecordRead<std::unique_ptr<Tower>> read;
    read.error = findTowerInconsistency(*streamed.tower);
    read.ok = read.error.empty();
    if (read.ok) read.record = std::move(streamed.tower);
    return read;
}

}  // namespace

RecordRead<std::unique_ptr<Tower>> decodeTowerFile(const std::vector<std::uint8_t>& bytes, TowerReadPath* path) {
    auto streamed = checked(readTowerStream(bytes.data(), bytes.size()));
    if (path) *path = streamed ? TowerReadPath::Stream : TowerReadPath::Graph;
    return streamed ? std::move(*streamed) : decodeTowerGraph(bytes);
}

std::optional<RecordRead<std::unique_ptr<Tower>>> decodeTowerStream(nrbf::ByteSource& source, std::size_t chunkBytes) {
    return checked(readTowerStream(source, {}, chunkBytes));
}

RecordRead<std::unique_ptr<Tower>> decodeTowerGraph(const std::vector<std::uint8_t>& bytes) {
    nrbf::ReadResult graph = nrbf::readGraph(bytes);
    if (!graph.ok) {
        RecordRead<std::unique_ptr<Tower>> read;
        read.error = graph.error;
        return read;
    }
    return readTowerRecord(graph.graph.root(), towerCopyBudget(bytes.size()));
}

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// A cell as the writer lays it out takes about 600 bytes: its field, its
// function with four coordinates, its dictionary with the pairs' type name
// of some 230 bytes, its piece list (at most six pieces of some 60 bytes in
// generated levels) and its plant choices; machines, stops and the walk add
// a few percent, and the class records and libraries some 8 KB in all.
// Four times the largest cell and a mebibyte leave room for .NET's layout
// and for towers unlike the generated ones.
constexpr std::uint64_t kMostBytesPerCell = 4096;
constexpr std::uint64_t kMostBytesBesideCells = 1u << 20;
constexpr std::size_t kStreamHeaderBytes = 17;  // SerializedStreamHeader
constexpr std::int32_t kMostMembers = 4096;     // the graph reader's limit

constexpr std::uint8_t code(RecordType r) { return static_cast<std::uint8_t>(r); }

// Reads the head of a stream as far as the root Tower's X, Y and Z. Every
// step answers false where the head stops or holds what it does not
// follow, which leaves the file to the full readers.
class TowerHead {
public:
    TowerHead(const std::uint8_t* data, std::size_t size) : in_(data, size) {}

    // Why the file is refused, or "" (then gridRead() tells whether the grid was read).
    std::string read();
    bool gridRead() const { return grid_[0] && grid_[1] && grid_[2]; }
    std::int32_t grid(std::size_t axis) const { return grid_[axis].value_or(0); }

private:
    bool text(std::string_view& out) {
        std::uint32_t length = 0;
        if (!in_.length7(length) || length > in_.left()) return false;
        out = std::string_view(reinterpret_cast<const char*>(in_.here()), length);
        return in_.skip(length);
    }
    bool library() {
        std::int32_t id = 0;
        std::string_view name;
        return in_.i32(id) && text(name);
    }
    // A primitive value of `type`, an Int32 kept in `out`.
    bool primitive(std::uint8_t type, std::optional<std::int32_t>& out) {
        const auto p = static_cast<PrimitiveType>(type);
        if (p == PrimitiveType::Int32) {
            std::int32_t v = 0;
            if (!in_.i32(v)) return false;
            out = v;
            return true;
        }
        const std::size_t width = nrbf::wireSize(p);  // 0 for Char and Decimal, which it does not step over
        return width != 0 && in_.skip(width);
    }
    bool classRecord(std::uint8_t record);
    // The value of one member declared `binary` (of `primitiveType` when a primitive).
    bool value(std::uint8_t binary, std::uint8_t primitiveType, std::optional<std::int32_t>& out);

    nrbf::ByteCursor in_;
    std::int32_t id_ = 0;
    std::string_view name_;
    std::vector<std::string_view> members_;
    std::vector<std::uint8_t> binaries_, primitives_;
    std::optional<std::int32_t> grid_[3];
    bool decided_[3] = {};  // the first member of that name was read, as the readers take the first
};

bool TowerHead::classRecord(std::uint8_t record) {
    std::int32_t count = 0;
    if (!in_.i32(id_) || !text(name_) || !in_.i32(count)) return false;
    if (count < 0 || count > kMostMembers || static_cast<std::size_t>(count) > in_.left()) return false;
    const auto n = static_cast<std::size_t>(count);
    members_.resize(n);
    for (std::string_view& m : members_)
        if (!text(m)) return false;
    const bool typed = record == code(RecordType::SystemClassWithMembersAndTypes) ||
                       record == code(RecordType::ClassWithMembersAndTypes);
    // Untyped members hold value records, as members declared Object do.
    binaries_.assign(n, static_cast<std::uint8_t>(BinaryType::Object));
    primitives_.assign(n, 0);
    if (typed) {
        for (std::uint8_t& b : binaries_)
            if (!in_.u8(b) || b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) return false;
        for (std::size_t i = 0; i < n; ++i) {
            std::string_view name;
            std::int32_t libraryId = 0;
            switch (static_cast<BinaryType>(binaries_[i])) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                if (!in_.u8(primitives_[i])) return false;
                break;
            case BinaryType::SystemClass:
                if (!text(name)) return false;
                break;
            case BinaryType::Class:
                if (!text(name) || !in_.i32(libraryId)) return false;
                break;
            default: break;
            }
        }
    }
    std::int32_t libraryId = 0;
    const bool inLibrary = record == code(RecordType::ClassWithMembers) || record == code(RecordType::ClassWithMembersAndTypes);
    return !inLibrary || in_.i32(libraryId);
}

bool TowerHead::value(std::uint8_t binary, std::uint8_t primitiveType, std::optional<std::int32_t>& out) {
    if (binary == static_cast<std::uint8_t>(BinaryType::Primitive)) return primitive(primitiveType, out);
    for (;;) {
        std::uint8_t c = 0;
        std::int32_t id = 0;
        std::string_view s;
        if (!in_.u8(c)) return false;
        if (c == code(RecordType::BinaryLibrary)) {
            if (!library()) return false;
            continue;
        }
        if (c == code(RecordType::ObjectNull)) return true;
        if (c == code(RecordType::MemberReference)) return in_.i32(id);
        if (c == code(RecordType::BinaryObjectString)) return in_.i32(id) && text(s);
        if (c == code(RecordType::MemberPrimitiveTyped)) return in_.u8(c) && primitive(c, out);
        return false;  // a record written in place, which it does not step over
    }
}

std::string TowerHead::read() {
    std::uint8_t c = 0xFF;
    std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    if (!in_.u8(c) || c != code(RecordType::SerializedStreamHeader)) return "not an MS-NRBF stream";
    if (!in_.i32(rootId) || !in_.i32(headerId) || !in_.i32(major) || !in_.i32(minor)) return "";
    if (major != 1 || minor != 0)
        return "MS-NRBF format version " + std::to_string(major) + "." + std::to_string(minor) + ", not 1.0";
    do {
        if (!in_.u8(c)) return "";
    } while (c == code(RecordType::BinaryLibrary) && library());
    if (c < code(RecordType::SystemClassWithMembers) || c > code(RecordType::ClassWithMembersAndTypes)) return "";
    if (!classRecord(c) || id_ != rootId) return "";
    if (name_ != "Tower") return "the root record is not a Tower";
    static constexpr std::string_view axes[3] = {"X", "Y", "Z"};
    for (std::size_t i = 0; i < members_.size() && !(decided_[0] && decided_[1] && decided_[2]); ++i) {
        std::optional<std::int32_t> v;
        if (!value(binaries_[i], primitives_[i], v)) return "";
        for (std::size_t axis = 0; axis < 3; ++axis) {
            if (members_[i] != axes[axis] || decided_[axis]) continue;
            decided_[axis] = true;
            grid_[axis] = v;
        }
    }
    return "";
}

}  // namespace

std::string checkTowerFileHead(const std::uint8_t* head, std::size_t headBytes, std::uint64_t fileBytes) {
    if (fileBytes < kStreamHeaderBytes) return "too short for an MS-NRBF stream";
    std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>({headBytes, fileBytes, TowerFileHeadBytes}));
    if (!head) size = 0;
    if (size < kStreamHeaderBytes) return "";  // too little shown to judge
    TowerHead reader(head, size);
    const std::string refusal = reader.read();
    if (!refusal.empty() || !reader.gridRead()) return refusal;
    const std::int32_t x = reader.grid(0), y = reader.grid(1), z = reader.grid(2);
    const std::string grid = std::to_string(x) + " x " + std::to_string(y) + " x " + std::to_string(z);
    // As both readers bound a tower's size.
    if (x < 1 || y < 1 || z < 1 || y > MaxLevelNumber ||
        static_cast<std::uint64_t>(x) * static_cast<std::uint64_t>(y) * static_cast<std::uint64_t>(z) > MaxTowerCells)
        return "the Tower's size " + grid + " is not a tower's";
    const std::uint64_t cells = static_cast<std::uint64_t>(x) * static_cast<std::uint64_t>(y) * static_cast<std::uint64_t>(z);
    if (fileBytes > kMostBytesBesideCells + cells * kMostBytesPerCell)
        return std::to_string(fileBytes) + " bytes, far more than a tower of " + grid + " cells takes";
    return "";
}

}  // namespace game
