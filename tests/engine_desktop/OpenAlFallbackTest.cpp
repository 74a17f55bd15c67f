// With no output device the audio falls back to a silent device that still
// follows playback, after exactly one warning on stderr. OpenAL Soft is told
// to use a driver that does not exist, before it starts.
#include "engine/backend/openal/OpenAlAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace engine;

TEST(OpenAlFallbackTest, NoDeviceMeansSilenceAndOneWarning) {
    ::setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    ::unsetenv("ALSOFT_CONF");
    ::unsetenv("ALSOFT_LOGLEVEL");
    testing::internal::CaptureStderr();
    std::unique_ptr<AudioDevice> audio = makeOpenAlAudio();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(dynamic_cast<OpenAlAudio*>(audio.get()), nullptr);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("silent"), std::string::npos) << said;

    auto clip = std::make_shared<AudioBuffer>();
    clip->samples.assign(4410, 0.25f);  // 0.1 s
    const VoiceId voice = audio->play(clip, VoiceSettings{});
    ASSERT_NE(voice, kNoVoice);
    EXPECT_TRUE(audio->isPlaying(voice));
    audio->update(0.2);
    EXPECT_FALSE(audio->isPlaying(voice));
}

}  // namespace
