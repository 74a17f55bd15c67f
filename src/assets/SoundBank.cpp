// Sound lookup: music first, then effects, each queued for making in pieces.
#include "assets/SoundBank.h"

#include "assets/Music.h"
#include "assets/SoundEffects.h"

namespace game {

SoundBank::SoundBank() {
    for (const std::string& name : names()) {
        engine::ClipQueue::Maker maker = music::musicClipMaker(name);
        // An empty maker sends the name on to the effects, so a name in both lists would be made
        // as music.
        if (!maker) maker = effects::effectSoundMaker(name);
        queue_.add(name, std::move(maker));
    }
}

SoundBank::Clip SoundBank::get(const std::string& name) { return queue_.get(name); }

bool SoundBank::makeFor(double seconds) { return queue_.work(seconds); }

std::vector<std::string> SoundBank::names() {
    std::vector<std::string> all{music::kBed};
    // The constructor queues in this order, so the music's bed comes first and the effects come
    // last.
    for (auto list : {music::melodyNames(), music::percussionNames(), music::effectNames(), effects::effectSoundNames()})
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

}  // namespace game
