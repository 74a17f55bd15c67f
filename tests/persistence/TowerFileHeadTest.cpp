// The look at a tower file's first bytes before it is read whole: our own
// files of any size pass; a file with no stream header, a root that is no
// Tower, a grid no reader takes or a size far beyond its grid is refused,
// and what it refuses for the head alone both readers refuse too; a head
// it cannot follow is left to the readers. (.NET's files: PeerTest.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "SavedLevel.h"
#include "nrbf/Writer.h"
#include "persistence/RecordWriter.h"
#include "persistence/TowerFileCodec.h"
#include "persistence/TowerStreamWriter.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;
using nrbf::Value;

constexpr std::uint64_t kLargeFile = 511u << 20;  // the size of the file that was read whole in vain

// What the save-file reader hands over: the file's first bytes and its size.
std::string checkHead(const Bytes& file, std::uint64_t fileBytes) {
    const std::size_t n = std::min(file.size(), TowerFileHeadBytes);
    return checkTowerFileHead(file.data(), n, fileBytes);
}
std::string checkHead(const Bytes& file) { return checkHead(file, file.size()); }

Bytes towerBytes(const Tower& t) { return writeTowerStream(t).bytes; }

// A tower of that grid as it was just made, its X, Z and Y at `gridAt`.
Bytes gridTower(std::int32_t x, std::int32_t y, std::int32_t z, std::size_t& gridAt) {
    const Bytes bytes = towerBytes(Tower(x, y, z, true, false, 2));
    std::vector<std::int32_t> xzy = {x, z, y};
    Bytes pattern(12);
    std::memcpy(pattern.data(), xzy.data(), 12);
    const auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    EXPECT_NE(at, bytes.end());
    gridAt = static_cast<std::size_t>(at - bytes.begin());
    return bytes;
}

Bytes withGrid(std::int32_t x, std::int32_t y, std::int32_t z) {
    std::size_t at = 0;
    Bytes bytes = gridTower(7, 3, 7, at);
    const std::int32_t xzy[3] = {x, z, y};
    std::memcpy(bytes.data() + at, xzy, 12);
    return bytes;
}

TEST(TowerFileHead, OurTowerFilesMayBeReadWhole) {
    for (std::int32_t level : {1, 7, 30}) {
        const Bytes bytes = towerBytes(*testing::savedLevel(level, 21));
        EXPECT_EQ(checkHead(bytes), "") << "level " << level;
    }
    EXPECT_EQ(checkHead(towerBytes(Tower(1, 1, 1, false, false, 2))), "");
    EXPECT_EQ(checkHead(towerBytes(Tower(7, 1, 7, true, true, 2))), "");
    // The highest level's file may be as large as a tower file can be.
    EXPECT_EQ(checkHead(withGrid(7, MaxLevelNumber, 7), kLargeFile), "");
}

TEST(TowerFileHead, RefusesWhatNoReaderTakesBeforeItIsRead) {
    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;
    };
    const std::string text = "a tower file is an MS-NRBF stream, not this";
    Bytes version2 = towerBytes(Tower(7, 1, 7, true, true, 2));
    version2[9] = 2;
    heroSave hero;
    hero.hp = shareCopy(Coordinates(1, 2, 3));
    const Case cases[] = {
        {"nothing", {}, "too short for an MS-NRBF stream"},
        {"a stream header cut short", Bytes(version2.begin(), version2.begin() + 12), "too short"},
        {"a text", Bytes(text.begin(), text.end()), "not an MS-NRBF stream"},
        {"another format version", version2, "MS-NRBF format version 2.0, not 1.0"},
        {"a hero file", nrbf::writeGraph(heroGraph(hero)).bytes, "the root record is not a Tower"},
        {"no width", withGrid(0, 3, 7), "the Tower's size 0 x 3 x 7 is not a tower's"},
        {"a negative depth", withGrid(7, 3, -7), "is not a tower's"},
        {"a floor above the highest level", withGrid(7, MaxLevelNumber + 1, 7), "is not a tower's"},
        {"a billion cells", withGrid(1000, 1000, 1000), "is not a tower's"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(checkHead(c.bytes).find(c.message), std::string::npos) << c.what << ": got \"" << checkHead(c.bytes) << "\"";
        EXPECT_FALSE(decodeTowerFile(c.bytes).ok) << c.what << ": both readers refuse it too";
    }
}

TEST(TowerFileHead, RefusesAFileFarLargerThanItsGrid) {
    const Bytes level1 = towerBytes(*testing::savedLevel(1, 4));
    const std::string refusal = checkHead(level1, kLargeFile);
    EXPECT_NE(refusal.find("far more than a tower of 7 x 1 x 7 cells takes"), std::string::npos) << refusal;
    // Ten times its real size is still a size a tower of its grid may have.
    EXPECT_EQ(checkHead(level1, 10 * level1.size()), "");
}

// A root of class Tower with these members and values, as the graph
// writer lays any class out.
Bytes towerOf(std::vector<nrbf::Member> members, const std::vector<Value>& values) {
    nrbf::Graph g;
    nrbf::Object* root = g.object(g.layout("Tower", "OtherGame", std::move(members)));
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_TRUE(root->set(i, values[i]));
    g.setRoot(root);
    return nrbf::writeGraph(g).bytes;
}

nrbf::Member int32Member(const char* name) { return {name, nrbf::TypeInfo::primitiveOf(nrbf::PrimitiveType::Int32)}; }

TEST(TowerFileHead, ReadsTheGridWhereverTheTowerDeclaresIt) {
    const auto seven = Value::int32(7), one = Value::int32(1);
    const Bytes reordered = towerOf({{"name", nrbf::TypeInfo::string()}, int32Member("Z"), int32Member("Y"), int32Member("X")},
                                    {Value::null(), seven, one, seven});
    const Bytes boxed = towerOf({{"X", nrbf::TypeInfo::object()}, {"on", nrbf::TypeInfo::primitiveOf(nrbf::PrimitiveType::Boolean)},
                                 int32Member("Y"), int32Member("Z"), int32Member("X")},
                                {Value::int32(0), Value::boolean(true), one, seven, seven});
    EXPECT_NE(checkHead(reordered, kLargeFile).find("7 x 1 x 7"), std::string::npos);
    EXPECT_EQ(checkHead(reordered), "");
    // The first member of a name is the one both readers take.
    EXPECT_NE(checkHead(boxed).find("the Tower's size 0 x 1 x 7"), std::string::npos) << checkHead(boxed);
}

TEST(TowerFileHead, LeavesAHeadItCannotFollowToTheReaders) {
    const Bytes level1 = towerBytes(*testing::savedLevel(1, 4));
    // A string record before the Tower: the root may stand anywhere.
    Bytes stringFirst = level1;
    const Bytes string = {6, 0x00, 0xFF, 0xFF, 0x7F, 1, 's'};  // an id no other record has
    stringFirst.insert(stringFirst.begin() + 17, string.begin(), string.end());
    const Bytes charFirst = towerOf({{"c", nrbf::TypeInfo::primitiveOf(nrbf::PrimitiveType::Char)}, int32Member("X"),
                                     int32Member("Y"), int32Member("Z")},
                                    {Value::character(U'ä'), Value::int32(0), Value::int32(0), Value::int32(0)});
    const Bytes cut(level1.begin(), level1.begin() + 300);
    EXPECT_EQ(checkHead(stringFirst, kLargeFile), "");
    EXPECT_EQ(checkHead(charFirst, kLargeFile), "");
    EXPECT_EQ(checkHead(cut, kLargeFile), "");
    EXPECT_TRUE(decodeTowerFile(stringFirst).ok) << "the graph path takes it";
}

}  // namespace
}  // namespace game
