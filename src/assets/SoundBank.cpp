// Sound lookup: music first, then effects.
#include "assets/SoundBank.h"

#include "assets/Music.h"
#include "assets/SoundEffects.h"

namespace game {

// Returns the kept clip for a name, or builds and keeps it on a miss; a failed build is not
// stored, so an unknown name runs both makers again next time.
SoundBank::Clip SoundBank::get(const std::string& name) {
    auto it = made_.find(name);
    if (it != made_.end()) return it->second;
    Clip clip = music::makeMusicClip(name);
    if (!clip) clip = effects::makeEffectSound(name);
    if (clip) made_[name] = clip;
    return clip;
}

// Joins the lists in order, with no sorting and no check for duplicates.
std::vector<std::string> SoundBank::names() {
    std::vector<std::string> all{music::kBed};
    for (auto list : {music::melodyNames(), music::percussionNames(), music::effectNames(), effects::effectSoundNames()})
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

}  // namespace game
