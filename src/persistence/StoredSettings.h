// The stored integer settings the game reads (only the sound switch), as a
// small interface the engine implements on each platform, an in-memory
// implementation for tests and tools, and the sound decision made from the
// stored value. Never touches the audio device itself.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The key of the stored sound switch: 1 means sound off.
inline constexpr std::string_view SoundSettingKey = "SetSoundONorOFF";

class StoredSettings {
public:
    virtual ~StoredSettings() = default;
    // The stored value, or nothing when the key was never stored.
    virtual std::optional<std::int32_t> getInt(std::string_view key) const = 0;
    virtual void setInt(std::string_view key, std::int32_t value) = 0;
};

class InMemorySettings final : public StoredSettings {
public:
    std::optional<std::int32_t> getInt(std::string_view key) const override;
    void setInt(std::string_view key, std::int32_t value) override;

private:
    std::map<std::string, std::int32_t, std::less<>> values_;
};

enum class SoundOutput { Playing, Paused };

// "SetSoundONorOFF" = 1 pauses all sound; any other value or none plays it.
SoundOutput checkSoundPreset(const StoredSettings& settings);

}  // namespace game
