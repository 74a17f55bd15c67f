// A read-back frame for the render tests: pixels by the engine's screen
// coordinates (lower-left origin), the colour distance between two, and the
// share of the frame a colour test picks out.
#pragma once

#include "engine/backend/gles/FrameReadback.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace render_test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
};

inline int distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class Frame {
public:
    explicit Frame(engine::RgbImage image) : image_(std::move(image)) {}
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    // Lower-left origin, as the engine's screen; the read-back stores the top row first.
    Rgb at(int x, int y) const {
        const std::uint8_t* p = image_.pixels.data() + (std::size_t(height() - 1 - y) * width() + x) * 3;
        return Rgb{p[0], p[1], p[2]};
    }
    template <class Test>
    double share(Test test) const {
        std::size_t found = 0;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) found += test(at(x, y)) ? 1 : 0;
        return double(found) / (double(width()) * height());
    }
    bool empty() const { return image_.pixels.empty(); }

private:
    engine::RgbImage image_;
};

}  // namespace render_test
