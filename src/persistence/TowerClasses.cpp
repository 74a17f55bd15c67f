// The tower file's class records (see the header).
#include "persistence/TowerClasses.h"

#include "nrbf/DotNet.h"
#include "persistence/GameSchema.h"

namespace game {
namespace {

namespace dn = nrbf::dotnet;
using schema::Record;

// The game record each of the first TowerClasses stands for.
constexpr std::array<Record, static_cast<std::size_t>(TowerClass::Tower) + 1> kRecords{
    Record::Coordinates, Record::Vector3s,    Record::ObjectToDraw, Record::ElevatorStop, Record::ElevatorControl,
    Record::Function,    Record::Field,       Record::TopPoint,     Record::ShortcutWay,  Record::LongestRoad,
    Record::CoverItem,   Record::Step,        Record::mainSave,     Record::Tower};

// The element record of each items array, in the order of ItemsOf.
constexpr std::array<Record, ItemsKindCount> kItemRecords{
    Record::ElevatorControl, Record::ElevatorStop, Record::Coordinates, Record::TopPoint,
    Record::ShortcutWay,     Record::ObjectToDraw, Record::CoverItem,   Record::Step};

// Takes the shape by value so that its strings and members can be moved into the layout; the
// callers pass temporaries.
nrbf::ClassLayout layoutOf(dn::ClassShape shape) {
    return nrbf::ClassLayout(std::move(shape.name), std::move(shape.library), std::move(shape.members));
}

}  // namespace

// Fills layouts_ by position, so the pushes must follow TowerClass exactly: 14 game records, 7
// lists, the stack, then the dictionary, its pair and its comparer, 25 in all. A push out of order
// would make layout() return another class's record.
TowerClasses::TowerClasses(std::string gameLibrary) : gameLibrary_(std::move(gameLibrary)) {
    layouts_.reserve(TowerClassCount);
    // The parameter has been moved from by now, so the body reads the library name from
    // gameLibrary_.
    for (Record r : kRecords) layouts_.emplace_back(schema::className(r), gameLibrary_, schema::members(r, gameLibrary_));
    const auto element = [&](Record r) { return dn::ElementType::ofClass(schema::className(r), gameLibrary_); };
    // The same order as ControlList to CoverList in TowerClass.
    for (Record r : {Record::ElevatorControl, Record::ElevatorStop, Record::Coordinates, Record::TopPoint,
                     Record::ShortcutWay, Record::ObjectToDraw, Record::CoverItem})
        layouts_.push_back(layoutOf(dn::listShape(element(r))));
    layouts_.push_back(layoutOf(dn::stackShape(element(Record::Step))));
    layouts_.push_back(layoutOf(dn::dictionaryStringBoolShape(true)));
    layouts_.push_back(layoutOf(dn::stringBoolPairShape()));
    layouts_.push_back(layoutOf(dn::stringComparerShape()));
    // itemTypes_ is indexed by ItemsOf, whose order kItemRecords repeats.
    for (std::size_t i = 0; i < ItemsKindCount; ++i) itemTypes_[i] = element(kItemRecords[i]).type;
    cellType_ = element(Record::Field).type;
    pairType_ = dn::stringBoolPairType();
}

// Built on the first call and kept until the program ends, so a reader may hold a pointer to it.
const TowerClasses& TowerClasses::ours() {
    static const TowerClasses classes(schema::kGameLibrary);
    return classes;
}

}  // namespace game
