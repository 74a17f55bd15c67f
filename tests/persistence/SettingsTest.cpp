// The stored sound switch: 1 pauses all sound, anything else plays it.
#include <gtest/gtest.h>

#include "persistence/StoredSettings.h"

namespace game {
namespace {

TEST(SoundPreset, OnlyAStoredOnePausesTheSound) {
    InMemorySettings settings;
    EXPECT_EQ(checkSoundPreset(settings), SoundOutput::Playing);  // never stored
    for (const auto& [value, expected] : std::vector<std::pair<int, SoundOutput>>{
             {0, SoundOutput::Playing}, {1, SoundOutput::Paused}, {2, SoundOutput::Playing}, {-1, SoundOutput::Playing}}) {
        settings.setInt("SetSoundONorOFF", value);
        EXPECT_EQ(checkSoundPreset(settings), expected) << value;
    }
    settings.setInt("SomethingElse", 1);
    settings.setInt("SetSoundONorOFF", 0);
    EXPECT_EQ(checkSoundPreset(settings), SoundOutput::Playing);
}

}  // namespace
}  // namespace game
