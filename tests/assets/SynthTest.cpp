// The synthesiser's tracks are recipes made in pieces: whatever the size of
// the slices, a track comes out the same, sample for sample, as one
// rendered in one go, and a clip maker hands its clip over (as 16-bit PCM)
// on its last piece only.
#include "assets/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace game::synth {
namespace {

// Every kind of pass, a loop's wrap and sounds ringing past the end.
Track everyPass() {
    Track t(0.6);
    t.setWrap(true);
    t.note(0.0, 0.3, 440.0f, padVoice(), 0.3f);
    t.glide(0.1, 0.2, 300.0f, 900.0f, fluteVoice(), 0.2f);
    t.noiseHit(0.5, 0.05, 2000.0f, 0.2f, 5u);
    t.softKick(0.2, 0.4f);
    t.knock(0.4, 500.0f, 0.2f);
    t.echo(0.05, 0.4f, 0.3f, true);
    t.reverb(0.4f, 0.5f, true);
    t.lowPass(3000.0f);
    t.normalise(0.5f);
    t.fadeEdges(0.01);
    t.fadeOut(0.1);
    return t;
}

TEST(Synth, ATrackRenderedInSlicesIsTheSameAsInOneGo) {
    Track whole = everyPass();
    EXPECT_TRUE(std::all_of(whole.samples().begin(), whole.samples().end(), [](float s) { return s == 0.0f; }))
        << "the calls only queue";
    whole.renderAll();
    ASSERT_TRUE(whole.rendered());
    ASSERT_GT(*std::max_element(whole.samples().begin(), whole.samples().end()), 0.4f);
    for (std::size_t work : {std::size_t(1), std::size_t(37), std::size_t(4096), std::size_t(1) << 20}) {
        Track sliced = everyPass();
        int calls = 1;
        while (!sliced.render(work)) ++calls;
        EXPECT_EQ(sliced.samples(), whole.samples()) << work << " units a slice";
        if (work == 1) {
            EXPECT_GT(calls, 10000);
        }
    }
}

TEST(Synth, AClipMakerHandsItsClipOverOnItsLastPiece) {
    Track whole = everyPass();
    whole.renderAll();
    engine::ClipQueue::Maker maker = clipMaker("every pass", everyPass, 4096);
    int pieces = 1;
    std::optional<engine::AudioClipPtr> made;
    while (!(made = maker())) ++pieces;
    EXPECT_GT(pieces, 20);
    ASSERT_NE(*made, nullptr);
    const engine::AudioClip& clip = **made;
    EXPECT_EQ(clip.name, "every pass");
    EXPECT_EQ(clip.channels, 1);
    EXPECT_EQ(clip.sampleRate, kSampleRate);
    ASSERT_EQ(clip.samples.size(), whole.size());
    std::vector<std::int16_t> expected(whole.size());
    std::transform(whole.samples().begin(), whole.samples().end(), expected.begin(), engine::pcm16);
    EXPECT_EQ(clip.samples, expected);
    EXPECT_EQ(makeNow(clipMaker("again", everyPass))->samples, expected);
    EXPECT_EQ(clipMaker("none", nullptr), nullptr);
}

}  // namespace
}  // namespace game::synth
