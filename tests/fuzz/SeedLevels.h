// Save files of real levels as the game's own level start writes them (the
// same step `towerctl new-level` runs), for the fuzzer's seeds and the
// regression tests. Works in a scratch folder it empties and removes.
#pragma once

#include <cstdint>
#include <string>

#include "SaveFileSet.h"

namespace towerfuzz {

// A new level `level` built with random seed `seed`: tower, points and
// hero file. nextLevelDue: the hero file asks for the next level, as after
// a finished level.
SaveFileSet newLevelFiles(int level, std::uint64_t seed, const std::string& scratch, bool nextLevelDue = false);

}  // namespace towerfuzz
