// Small pieces the test hooks share when they write their answers: finite
// JSON numbers, quoted texts, cells as [y, x, z] and screen points turned
// into page points (top-left origin, the backend's pointer units). Must not
// look at the scene: the hooks gather the facts, this only writes them.
#pragma once

#include "engine/Math.h"
#include "engine/TestHooks.h"
#include "model/Coordinates.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace game::hook_json {

// Finite and bounded, so every figure prints as a short JSON number.
inline double finite(double value) { return std::isfinite(value) ? std::fmax(-1e6, std::fmin(1e6, value)) : 0.0; }

inline std::string number(double value, int decimals = 1) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, finite(value));
    return text;
}

inline const char* boolean(bool value) { return value ? "true" : "false"; }

inline std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

inline std::string cell(const Coordinates& c) {
    // Appended piece by piece: g++ 12 warns (wrongly) on a literal + a temporary string at -O2.
    std::string out = "[";
    out += std::to_string(c.Y);
    out += ',';
    out += std::to_string(c.X);
    out += ',';
    out += std::to_string(c.Z);
    out += ']';
    return out;
}

// Where answers put screen points: the page's units and corner.
struct PageFrame {
    double pixelsPerPageUnit = 1.0;
    float screenHeight = 0.0f;

    static PageFrame of(const engine::TestHooks& hooks, float screenHeight) {
        return PageFrame{hooks.pixelsPerPageUnit(), screenHeight};
    }
    engine::Vec2 point(engine::Vec2 screen) const {
        return engine::Vec2(float(screen.x / pixelsPerPageUnit), float((screenHeight - screen.y) / pixelsPerPageUnit));
    }
    float length(float pixels) const { return float(pixels / pixelsPerPageUnit); }
};

}  // namespace game::hook_json
