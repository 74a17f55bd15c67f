// The game's soft colour palette, shared by every mesh, image and material so
// the pieces read as one set from the 45-degree view. Must not hold anything
// but colour constants and tiny colour helpers.
#pragma once

#include "engine/Math.h"

namespace game::palette {

using engine::Vec4;

constexpr Vec4 rgb(int r, int g, int b, float a = 1.0f) { return Vec4(r / 255.0f, g / 255.0f, b / 255.0f, a); }

// Stone and ground.
inline constexpr Vec4 kStone = rgb(200, 190, 178);
inline constexpr Vec4 kStoneDark = rgb(160, 150, 142);
inline constexpr Vec4 kBrick = rgb(214, 160, 132);
inline constexpr Vec4 kBrickDark = rgb(181, 128, 108);
inline constexpr Vec4 kGrass = rgb(150, 200, 130);
inline constexpr Vec4 kGrassDark = rgb(112, 168, 104);
inline constexpr Vec4 kSoil = rgb(176, 138, 104);
inline constexpr Vec4 kSand = rgb(236, 214, 168);

// Wood and metal.
inline constexpr Vec4 kWood = rgb(196, 146, 98);
inline constexpr Vec4 kWoodDark = rgb(150, 104, 70);
inline constexpr Vec4 kMetal = rgb(170, 180, 196);
inline constexpr Vec4 kMetalDark = rgb(112, 122, 140);
inline constexpr Vec4 kGold = rgb(246, 204, 96);

// Water and light.
inline constexpr Vec4 kWater = rgb(96, 176, 232, 0.72f);
inline constexpr Vec4 kWaterDeep = rgb(70, 140, 210);
inline constexpr Vec4 kFoam = rgb(236, 248, 255, 0.85f);
inline constexpr Vec4 kLaser = rgb(120, 236, 255, 0.6f);
inline constexpr Vec4 kGlowGreen = rgb(170, 255, 140, 0.7f);
inline constexpr Vec4 kGlowYellow = rgb(255, 230, 120, 0.85f);
// The hint's road alone: no piece of a level shares it.
inline constexpr Vec4 kHintMagenta = rgb(255, 60, 180, 0.95f);

// Accents.
inline constexpr Vec4 kCoral = rgb(244, 128, 112);
inline constexpr Vec4 kPeach = rgb(252, 196, 150);
inline constexpr Vec4 kViolet = rgb(170, 130, 230);
inline constexpr Vec4 kSky = rgb(150, 200, 240);
inline constexpr Vec4 kWhite = rgb(250, 250, 246);
inline constexpr Vec4 kInk = rgb(52, 56, 72);
inline constexpr Vec4 kMarkerRed = rgb(236, 96, 92);
inline constexpr Vec4 kMarkerGreen = rgb(108, 206, 128);

// Backgrounds.
inline constexpr Vec4 kBackgroundTop = rgb(206, 226, 240);
inline constexpr Vec4 kGalleryBackground = rgb(222, 232, 238);

inline Vec4 mix(const Vec4& a, const Vec4& b, float t) { return a + (b - a) * t; }
inline Vec4 shade(const Vec4& c, float factor) { return Vec4(Vec4(c.r, c.g, c.b, 0.0f) * factor) + Vec4(0, 0, 0, c.a); }

}  // namespace game::palette
