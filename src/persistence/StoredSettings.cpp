// The in-memory settings and the sound decision (see the header).
#include "persistence/StoredSettings.h"

namespace game {

std::optional<std::int32_t> InMemorySettings::getInt(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

void InMemorySettings::setInt(std::string_view key, std::int32_t value) { values_[std::string(key)] = value; }

SoundOutput checkSoundPreset(const StoredSettings& settings) {
    const std::int32_t stored = settings.getInt(SoundSettingKey).value_or(0);
    return stored == 1 ? SoundOutput::Paused : SoundOutput::Playing;
}

}  // namespace game
