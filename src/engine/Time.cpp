// The frame clock. Must not read the system clock: the backend measures.
#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::advance(double seconds) {
    if (!(seconds > 0.0) || !std::isfinite(seconds)) seconds = 0.0;
    unscaledDelta_ = static_cast<float>(std::min(seconds, double(maximumDeltaTime)));
    delta_ = unscaledDelta_ * std::max(0.0f, timeScale);
    time_ += delta_;
    unscaledTime_ += unscaledDelta_;
    ++frames_;
}

}  // namespace engine
