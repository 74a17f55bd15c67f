// Screen metrics as components see them. Must not talk to a window system.
#include "engine/Screen.h"

#include <algorithm>
#include <charconv>

namespace engine {

// Keeps pending_ well formed: sides are never negative and the safe area lies within them. A
// second report before beginFrame() replaces the first.
void Screen::report(const ScreenMetrics& metrics) {
    ScreenMetrics m = metrics;
    m.width = std::max(0, m.width);
    m.height = std::max(0, m.height);
    // Clamping both edges, not origin and size, keeps the far edge in place: x = -10 with width 50
    // becomes 0 to 40.
    const float x0 = std::clamp(m.safeArea.x, 0.0f, float(m.width));
    const float y0 = std::clamp(m.safeArea.y, 0.0f, float(m.height));
    const float x1 = std::clamp(m.safeArea.x + m.safeArea.width, 0.0f, float(m.width));
    const float y1 = std::clamp(m.safeArea.y + m.safeArea.height, 0.0f, float(m.height));
    m.safeArea = x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{0.0f, 0.0f, float(m.width), float(m.height)};
    pending_ = m;
}

namespace {

bool parseSide(const char* first, const char* last, int& value) {
    auto [end, error] = std::from_chars(first, last, value);
    // Requiring end == last rejects trailing text such as "720p"; an empty side fails in
    // from_chars.
    return error == std::errc() && end == last && value >= 1 && value <= 16384;
}

}  // namespace

// The outputs are meaningful only when this returns true.
bool parseScreenSize(std::string_view text, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    const char* begin = text.data();
    return parseSide(begin, begin + x, width) && parseSide(begin + x + 1, begin + text.size(), height);
}

}  // namespace engine
