// The OpenAL device against OpenAL Soft's wave writer, which records what the
// mixer plays into a WAV file: a synthesised tone must come out loud, a voice
// must end and give back its source, and pausing must hold playback. The
// process is pointed at its own configuration before OpenAL starts.
#include "engine/audio/AudioClip.h"
#include "engine/backend/openal/OpenAlAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

using namespace engine;
namespace fs = std::filesystem;

// The process id gives each run a folder of its own, so tests running side by side don't share a
// recording. It stays the same within a process, so set-up, tests and tear-down all reach the same
// path.
fs::path workFolder() { return fs::temp_directory_path() / ("tower-openal-" + std::to_string(::getpid())); }
fs::path waveFile() { return workFolder() / "out.wav"; }

// A 440 Hz sine, so one second is 44100 samples and 440 whole cycles, and a looped one-second tone
// joins end to start without a jump.
std::shared_ptr<const AudioBuffer> tone(double seconds, float amplitude) {
    std::vector<float> samples(std::size_t(seconds * 44100));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * float(std::sin(2.0 * 3.14159265358979 * 440.0 * double(i) / 44100.0));
    return makeAudioClip("tone", 1, 44100, samples);
}

// Reads a little-endian number by starting at its highest byte and shifting down to the lowest: 44
// AC 00 00 gives 0xAC44, which is 44100. At most four bytes fit the result.
std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | std::uint8_t(b[at + std::size_t(i)]);
    return v;
}

// Loudest sample of the recording, 0..1 (PCM 16 / 32 or float 32, plain or
// extensible header).
double peakOfWave(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Failure is -1, a value no real peak can have, so callers can tell an unreadable file from a
    // silent one, whose peak is 0.
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return -1.0;
    std::uint32_t format = 0, bits = 0;
    // The chunks start after the 12 bytes of RIFF header; each has a four-byte name and a
    // four-byte size before its body.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const std::size_t size = le(b, at + 4, 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            // The samples are decoded with these two values, so this chunk has to come before the
            // data, as WAV files have it.
            format = le(b, body, 2);
            bits = le(b, body + 14, 2);
            if (format == 0xFFFE) format = le(b, body + 24, 2);  // extensible: the sub-format
        } else if (id == "data") {
            double peak = 0.0;
            // A size that reaches past the end of the file is cut to the bytes really there.
            const std::size_t end = std::min(b.size(), body + size);
            for (std::size_t s = body; s + bits / 8 <= end; s += bits / 8) {
                double v = 0.0;
                if (format == 3 && bits == 32) {
                    float f = 0.0f;
                    std::memcpy(&f, b.data() + s, 4);
                    v = f;
                } else if (format == 1 && bits == 16) {
                    // The cast brings back the sign: 0xC000 reads as 49152, becomes -16384 and
                    // gives -0.5.
                    v = std::int16_t(le(b, s, 2)) / 32768.0;
                } else if (format == 1 && bits == 32) {
                    v = std::int32_t(le(b, s, 4)) / 2147483648.0;
                }
                peak = std::max(peak, std::abs(v));
            }
            return peak;
        }
        // Chunks begin at even offsets, so an odd size is followed by one padding byte: a body of
        // 5 bytes advances by 6.
        at = body + size + (size & 1);
    }
    return -1.0;
}

class OpenAlWaveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fs::create_directories(workFolder());
        const fs::path conf = workFolder() / "alsoft.conf";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // any device reads it.
        std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << waveFile().string() << "\n";
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
        ::unsetenv("ALSOFT_DRIVERS");
    }
    static void TearDownTestSuite() { fs::remove_all(workFolder()); }

    // Follows the device for up to `seconds` of real time, or until `done`.
    template <class Done>
    static void run(OpenAlAudio& audio, double seconds, Done done) {
        // Playback advances in real time, hence the sleeping. Running out of time isn't reported,
        // so callers check the voice themselves; a `done` that always returns false makes this a
        // plain wait.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            audio.update(0.01);
        }
    }
};

TEST_F(OpenAlWaveTest, PlaysASynthesisedToneIntoTheRecording) {
    {
        OpenAlAudio audio;
        ASSERT_TRUE(audio.usable()) << "OpenAL Soft's wave writer did not open";
        const VoiceId voice = audio.play(tone(0.3, 0.9f), VoiceSettings{0.8f, 1.0f, false});
        ASSERT_NE(voice, kNoVoice);
        EXPECT_TRUE(audio.isPlaying(voice));
        run(audio, 3.0, [&] { return !audio.isPlaying(voice); });
        EXPECT_FALSE(audio.isPlaying(voice)) << "a clip that does not loop ends by itself";
        // Lets the device take back the ended voice's source before the count is checked, with no
        // time added.
        audio.update(0.0);
        EXPECT_EQ(audio.activeVoices(), 0u);
    }  // closing the device finishes the file
    // The tone's 0.9 at a volume of 0.8 would peak near 0.72, so the bound leaves room for losses
    // in mixing.
    EXPECT_GT(peakOfWave(waveFile()), 0.3);
}

TEST_F(OpenAlWaveTest, SilenceIsRecordedAsSilence) {
    {
        OpenAlAudio audio;
        ASSERT_TRUE(audio.usable());
        const VoiceId voice = audio.play(tone(0.2, 0.9f), VoiceSettings{0.0f, 1.0f, false});
        run(audio, 3.0, [&] { return !audio.isPlaying(voice); });
    }
    const double peak = peakOfWave(waveFile());
    // Needed beside the upper bound, which the -1 of an unreadable file would also pass.
    EXPECT_GE(peak, 0.0) << "no readable recording";
    EXPECT_LT(peak, 0.01);
}

TEST_F(OpenAlWaveTest, PausingHoldsEveryVoiceAndResumingGoesOn) {
    OpenAlAudio audio;
    ASSERT_TRUE(audio.usable());
    // Looping keeps this voice from ending by itself, so only the stop at the end can silence it.
    const VoiceId voice = audio.play(tone(1.0, 0.5f), VoiceSettings{1.0f, 1.0f, true});
    run(audio, 0.1, [] { return false; });
    audio.setPaused(true);
    const VoiceId waiting = audio.play(tone(1.0, 0.5f), VoiceSettings{});
    // Read after pausing, so the position can be compared exactly once the wait is over.
    const double held = audio.playbackPosition(voice);
    run(audio, 0.3, [] { return false; });
    EXPECT_TRUE(audio.isPlaying(voice)) << "a paused voice still counts as playing";
    EXPECT_TRUE(audio.isPlaying(waiting)) << "a voice started while paused waits";
    EXPECT_DOUBLE_EQ(audio.playbackPosition(voice), held);
    EXPECT_DOUBLE_EQ(audio.playbackPosition(waiting), 0.0);
    audio.setPaused(false);
    run(audio, 0.3, [] { return false; });
    EXPECT_GT(audio.playbackPosition(waiting), 0.0);
    audio.stop(voice);
    EXPECT_FALSE(audio.isPlaying(voice));
}

}  // namespace
