// Voices on OpenAL sources. Must not block: OpenAL mixes on its own thread.
#include "engine/backend/openal/OpenAlAudio.h"

#include "engine/backend/headless/HeadlessAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

// Anything but two channels counts as mono, so bufferFor must refuse other channel counts before
// it asks for a format.
ALenum formatOf(const AudioBuffer& clip) { return clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

// Opens the default device. Probing for one, OpenAL Soft and the sound
// libraries under it print a page of errors on a machine without a sound
// card; the one line that matters is ours (makeOpenAlAudio), so their
// stderr is muted for the probe unless ALSOFT_LOGLEVEL asks to see it.
ALCdevice* openDefaultDevice() {
#ifndef __EMSCRIPTEN__
    if (std::getenv("ALSOFT_LOGLEVEL") == nullptr) {
        // Text already buffered for stderr has to leave before the descriptor is swapped, or it
        // would end up in /dev/null.
        std::fflush(stderr);
        const int saved = dup(STDERR_FILENO);
        const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // The mute needs both descriptors: without the saved copy stderr could not be restored. If
        // either is missing, the probe runs unmuted. The swap affects the whole process, so other
        // threads' stderr output is lost meanwhile.
        if (saved >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
        ALCdevice* device = alcOpenDevice(nullptr);
        if (saved >= 0 && sink >= 0) dup2(saved, STDERR_FILENO);
        if (sink >= 0) close(sink);
        if (saved >= 0) close(saved);
        return device;
    }
#endif
    return alcOpenDevice(nullptr);
}

}  // namespace

OpenAlAudio::OpenAlAudio() {
    device_ = openDefaultDevice();
    if (device_ == nullptr) return;
    context_ = alcCreateContext(device_, nullptr);
    // A failure at either step undoes the earlier ones and leaves both pointers null, so the other
    // methods need to test only context_.
    if (context_ == nullptr || alcMakeContextCurrent(context_) != ALC_TRUE) {
        if (context_ != nullptr) alcDestroyContext(context_);
        context_ = nullptr;
        alcCloseDevice(device_);
        device_ = nullptr;
    }
}

OpenAlAudio::~OpenAlAudio() {
    if (context_ == nullptr) return;
    // Order matters while the context is still current: releaseSource detaches each buffer and
    // moves the source to idleSources_, so the next loop deletes every source, and only then can
    // the buffers go.
    for (auto& [id, voice] : voices_) releaseSource(voice.source);
    voices_.clear();
    for (unsigned source : idleSources_) alDeleteSources(1, &source);
    for (auto& [clip, cached] : buffers_) alDeleteBuffers(1, &cached.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

unsigned OpenAlAudio::bufferFor(const std::shared_ptr<const AudioBuffer>& clip) {
    auto it = buffers_.find(clip.get());
    // A clip freed and another made at the same address must not find the
    // old samples: the weak pointer tells them apart.
    if (it != buffers_.end() && it->second.clip.lock() == clip) return it->second.name;
    // The old clip is gone, and a voice would have kept it alive, so no source still has this
    // buffer attached.
    if (it != buffers_.end()) {
        alDeleteBuffers(1, &it->second.name);
        buffers_.erase(it);
    }
    // Clips hold 16-bit PCM already: uploaded as they are.
    const std::vector<std::int16_t>& pcm = clip->samples;
    if (pcm.empty() || (clip->channels != 1 && clip->channels != 2) || clip->sampleRate <= 0) return 0;
    ALuint name = 0;
    // Clears any earlier error, so the check below reports only on this upload.
    alGetError();
    alGenBuffers(1, &name);
    // The size is in bytes: 1000 samples are passed as 2000.
    alBufferData(name, formatOf(*clip), pcm.data(), ALsizei(pcm.size() * sizeof(std::int16_t)), clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &name);
        return 0;
    }
    // The cache holds the clip weakly; only voices and outside owners keep it alive.
    buffers_[clip.get()] = CachedBuffer{clip, name};
    return name;
}

void OpenAlAudio::prepare(const std::shared_ptr<const AudioBuffer>& buffer) {
    if (context_ != nullptr && buffer && buffer->seconds() > 0.0) bufferFor(buffer);
}

unsigned OpenAlAudio::takeSource() {
    if (!idleSources_.empty()) {
        const unsigned source = idleSources_.back();
        idleSources_.pop_back();
        return source;
    }
    // sourceCount_ counts sources created, sounding or idle, and never falls. With all 64 in use,
    // a finished voice's source becomes available only after stop or the next update.
    if (sourceCount_ >= kMaxVoices) return 0;
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    ++sourceCount_;
    // Interface sound: heard at the listener, not placed in the world.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    return source;
}

// The source is kept for reuse with its old gain, pitch and looping, which is why play sets all of
// them every time.
void OpenAlAudio::releaseSource(unsigned source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);  // a buffer still attached cannot be deleted
    idleSources_.push_back(source);
}

VoiceId OpenAlAudio::play(std::shared_ptr<const AudioBuffer> buffer, const VoiceSettings& settings) {
    if (context_ == nullptr || !buffer || buffer->seconds() <= 0.0) return kNoVoice;
    const unsigned name = bufferFor(buffer);
    if (name == 0) return kNoVoice;
    const unsigned source = takeSource();
    if (source == 0) return kNoVoice;
    alSourcei(source, AL_BUFFER, ALint(name));
    alSourcef(source, AL_GAIN, std::clamp(settings.volume, 0.0f, 1.0f));
    alSourcef(source, AL_PITCH, settings.pitch > 0.0f ? settings.pitch : 1.0f);
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    // Started while everything is paused: it waits with the others.
    if (paused_) alSourcePause(source);
    const VoiceId id = nextVoice_++;
    // Holding the clip here keeps releaseOrphanBuffers from deleting a buffer that is still
    // attached.
    voices_[id] = Voice{source, std::move(buffer)};
    return id;
}

const OpenAlAudio::Voice* OpenAlAudio::find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

void OpenAlAudio::stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    releaseSource(it->second.source);
    voices_.erase(it);
}

void OpenAlAudio::setVolume(VoiceId voice, float volume) {
    if (const Voice* v = find(voice)) alSourcef(v->source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenAlAudio::setPitch(VoiceId voice, float pitch) {
    // A pitch of zero or less leaves the current one in place, whereas play replaces it with 1.
    if (const Voice* v = find(voice); v != nullptr && pitch > 0.0f) alSourcef(v->source, AL_PITCH, pitch);
}

bool OpenAlAudio::isPlaying(VoiceId voice) const {
    const Voice* v = find(voice);
    if (v == nullptr) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    // A paused voice still counts as playing; a finished one does not, even before update removes
    // it.
    return state == AL_PLAYING || state == AL_PAUSED;
}

double OpenAlAudio::playbackPosition(VoiceId voice) const {
    const Voice* v = find(voice);
    if (v == nullptr) return 0.0;
    ALfloat seconds = 0.0f;
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return double(seconds);
}

void OpenAlAudio::setPaused(bool paused) {
    if (context_ == nullptr || paused == paused_) return;
    paused_ = paused;
    for (const auto& [id, voice] : voices_) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        // Only sounding voices are paused and only paused ones resumed: alSourcePlay on a stopped
        // source would start it again from the beginning.
        if (paused && state == AL_PLAYING) alSourcePause(voice.source);
        if (!paused && state == AL_PAUSED) alSourcePlay(voice.source);
    }
}

void OpenAlAudio::releaseFinishedVoices() {
    for (auto it = voices_.begin(); it != voices_.end();) {
        ALint state = AL_STOPPED;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        // Paused voices are not AL_STOPPED, so they keep their sources through a pause.
        if (state == AL_STOPPED) {
            releaseSource(it->second.source);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlAudio::releaseOrphanBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.name);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlAudio::update(double) {
    if (context_ == nullptr) return;
    // Voices go first: dropping one may release the last reference to its clip, whose buffer can
    // then be freed in the same update.
    releaseFinishedVoices();
    releaseOrphanBuffers();
}

std::unique_ptr<AudioDevice> makeOpenAlAudio() {
    auto device = std::make_unique<OpenAlAudio>();
    if (device->usable()) return device;
    std::fprintf(stderr, "audio: no sound output device could be opened; the game plays silently\n");
    return std::make_unique<HeadlessAudio>();
}

}  // namespace engine
