// Process-wide source of object ids. Must not be reset: a stale id kept in a
// game record must never name a newer object.
#include "engine/Ids.h"

#include <atomic>

namespace engine {

ObjectId nextObjectId() {
    static std::atomic<ObjectId> counter{0};
    ObjectId id = ++counter;
    if (id == kNoObject) id = ++counter;  // after 4 billion objects, skip the empty id
    return id;
}

std::uint64_t nextContentVersion() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace engine
