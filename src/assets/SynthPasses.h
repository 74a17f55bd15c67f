// The passes a synth track queues: each renders its part of the track (a
// note, a noise hit, a reverb...) a slice at a time, keeping what it needs
// between slices, so the whole track can be made in short pieces. A pass
// rendered in slices writes exactly what it writes in one go. Must not be
// used outside the synthesiser (Synth.h is the interface).
#pragma once

#include "assets/Synth.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace game::synth {

class Pass {
public:
    virtual ~Pass() = default;
    // Renders about `work` more units into `samples` (at least one sample's
    // worth), taking what it used off `work`; true once the pass is over.
    virtual bool run(std::vector<float>& samples, std::size_t& work) = 0;
};

std::unique_ptr<Pass> glidePass(double start, double length, float f0, float f1, const Instrument& voice, float gain,
                                bool wrap);
std::unique_ptr<Pass> noisePass(double start, double decaySeconds, float cutoff, float gain, std::uint32_t seed,
                                bool wrap);
std::unique_ptr<Pass> kickPass(double start, float gain, bool wrap);
std::unique_ptr<Pass> reverbPass(float wet, float roomSeconds, bool wrap);
std::unique_ptr<Pass> echoPass(double delaySeconds, float feedback, float wet, bool wrap);
std::unique_ptr<Pass> lowPassPass(float cutoff);
std::unique_ptr<Pass> fadeEdgesPass(double seconds);
std::unique_ptr<Pass> fadeOutPass(double seconds);
std::unique_ptr<Pass> normalisePass(float peak);

}  // namespace game::synth
