// The button pictures: soft round buttons with a drop shadow and a bold
// glyph; disabled ("OFF") faces are grey. Drawn at 256 pixels so they stay
// crisp on large phone screens.
#include "assets/ButtonImages.h"

#include "assets/Canvas.h"
#include "assets/Palette.h"

#include <cmath>
#include <functional>
#include <map>

namespace game {

namespace {

using namespace palette;
using namespace shapes;

// Paints the interface pictures from distance shapes and offers them as textures and sprites. A
// single table maps each name to a size and a drawing function; listing, drawing and registration
// all go through it, so a new picture needs just a new entry there. Coordinates are in units of
// the picture's height with y pointing up. Each fill lands on top of the earlier ones, so the
// order of calls inside a drawing function is its layering: shadow, disc, glyph, highlights.
constexpr int kSize = 256;
const Vec2 kMid(0.5f, 0.5f);
const Vec4 kGlyphOff = rgb(176, 180, 188);
const Vec4 kUpColor = rgb(80, 166, 214);
const Vec4 kDownColor = rgb(86, 178, 150);

void roundButton(Canvas& c, bool enabled) {
    c.fill(circle(Vec2(0.5f, 0.47f), 0.44f), Vec4(0.1f, 0.15f, 0.25f, 0.22f), 10.0f);
    Shape disc = circle(kMid, 0.44f);
    if (enabled)
        c.fillGradient(disc, rgb(236, 240, 244), rgb(255, 255, 252));
    else
        c.fillGradient(disc, rgb(214, 216, 220), rgb(230, 232, 234));
    c.fill(ring(kMid, 0.435f, 0.012f), enabled ? rgb(196, 208, 222) : rgb(196, 198, 204));
}

// The shaft reaches up to y 0.56 and the head starts at 0.52; the overlap keeps a seam from
// showing between them.
Shape upArrow() {
    return unite(polygon({Vec2(0.5f, 0.78f), Vec2(0.74f, 0.52f), Vec2(0.26f, 0.52f)}),
                 roundedBox(Vec2(0.5f, 0.4f), Vec2(0.075f, 0.16f), 0.03f));
}

// Mirrors about y 0.5 by sampling the original at 1 - y: the point at 0.22 reads the up arrow's
// tip at 0.78. A reflection keeps distances, so edges stay equally sharp.
Shape flippedDown(const Shape& s) {
    return [s](Vec2 p) { return s(Vec2(p.x, 1.0f - p.y)); };
}

void arrowButton(Canvas& c, bool up, bool enabled, bool lastStop) {
    roundButton(c, enabled);
    Shape glyph = up ? upArrow() : flippedDown(upArrow());
    // Disabled wins over direction, so both grey arrows share one colour.
    Vec4 color = !enabled ? kGlyphOff : up ? kUpColor : kDownColor;
    if (lastStop) {
        // A bar across the arrow's tip: the road ends at the next stop.
        float y = up ? 0.82f : 0.18f;
        // The arrow backs away from the bar by 0.04 so the two stay apart: the up arrow's tip
        // drops from 0.78 to 0.74, while the bar begins at 0.785.
        glyph = unite(moved(glyph, Vec2(0.0f, up ? -0.04f : 0.04f)), roundedBox(Vec2(0.5f, y), Vec2(0.2f, 0.035f), 0.03f));
    }
    // The grown copy goes underneath, leaving a rim 0.02 wide, about 5 pixels at 256, around the
    // glyph painted next.
    c.fill(grow(glyph, 0.02f), shade(color, 0.8f));
    c.fill(glyph, color);
}

void magnetButton(Canvas& c) {
    roundButton(c, true);
    // An arch with two legs, open at the bottom. The cut-out's box reaches down to 0.1, past the
    // legs' ends at 0.22, so the gap is not closed off below.
    Shape horseshoe = subtract(unite(circle(Vec2(0.5f, 0.5f), 0.22f), roundedBox(Vec2(0.5f, 0.36f), Vec2(0.22f, 0.14f), 0.0f)),
                               unite(circle(Vec2(0.5f, 0.5f), 0.1f), roundedBox(Vec2(0.5f, 0.3f), Vec2(0.1f, 0.2f), 0.0f)));
    Shape body = intersect(horseshoe, roundedBox(Vec2(0.5f, 0.6f), Vec2(0.3f, 0.3f), 0.0f));
    c.fill(grow(horseshoe, 0.015f), shade(kCoral, 0.75f));
    c.fill(body, kCoral);
    // The tips take the legs up to y 0.31 while the red body starts at 0.3, so they overlap by
    // 0.01 and no outline colour shows between them.
    Shape tips = intersect(horseshoe, roundedBox(Vec2(0.5f, 0.26f), Vec2(0.3f, 0.05f), 0.0f));
    c.fill(tips, rgb(230, 232, 238));
}

void trapdoorButton(Canvas& c) {
    roundButton(c, true);
    c.fill(roundedBox(Vec2(0.5f, 0.62f), Vec2(0.26f, 0.05f), 0.02f), kMetalDark);
    // The flap hanging open from its hinge, and water falling through.
    c.fill(polygon({Vec2(0.26f, 0.6f), Vec2(0.33f, 0.6f), Vec2(0.3f, 0.3f), Vec2(0.23f, 0.32f)}), kWood);
    // A teardrop: the triangle's base corners lie just inside the circle, so the sides run into it
    // without a step. Its point at 0.55 stays below the board's lower edge at 0.57.
    c.fill(unite(circle(Vec2(0.56f, 0.38f), 0.08f), polygon({Vec2(0.485f, 0.4f), Vec2(0.635f, 0.4f), Vec2(0.56f, 0.55f)})),
           rgb(96, 176, 232));
}

void visionButton(Canvas& c) {
    roundButton(c, true);
    // Two circles of radius 0.42 overlap in a lens from y 0.38 to 0.62 and about 0.59 wide. The
    // iris of radius 0.1 fits inside that height; a radius above 0.12 would spill over the lids.
    Shape eye = intersect(circle(Vec2(0.5f, 0.2f), 0.42f), circle(Vec2(0.5f, 0.8f), 0.42f));
    c.fill(grow(eye, 0.025f), kInk);
    c.fill(eye, kWhite);
    c.fill(circle(kMid, 0.1f), kUpColor);
    c.fill(circle(kMid, 0.045f), kInk);
    c.fill(circle(Vec2(0.53f, 0.53f), 0.018f), kWhite);
}

void bulbButton(Canvas& c, bool enabled) {
    roundButton(c, enabled);
    Vec4 glass = enabled ? kGold : kGlyphOff;
    // The glow has to go under the glass, with a 14-pixel soft edge that fades it into the disc. A
    // disabled bulb gets neither this nor the highlight at the end.
    if (enabled) c.fill(circle(Vec2(0.5f, 0.58f), 0.2f), Vec4(1.0f, 0.9f, 0.5f, 0.45f), 14.0f);
    c.fill(unite(circle(Vec2(0.5f, 0.58f), 0.15f), polygon({Vec2(0.4f, 0.5f), Vec2(0.6f, 0.5f), Vec2(0.56f, 0.36f), Vec2(0.44f, 0.36f)})),
           glass);
    Vec4 base = enabled ? kInk : rgb(150, 154, 160);
    c.fill(roundedBox(Vec2(0.5f, 0.32f), Vec2(0.065f, 0.022f), 0.015f), base);
    c.fill(roundedBox(Vec2(0.5f, 0.27f), Vec2(0.05f, 0.018f), 0.015f), base);
    if (enabled) c.fill(segment(Vec2(0.44f, 0.62f), Vec2(0.47f, 0.68f), 0.015f), Vec4(1, 1, 1, 0.8f));
}

void menuButton(Canvas& c) {
    roundButton(c, true);
    // The corner radius equals the half height, so each bar has fully round ends.
    for (float y : {0.37f, 0.5f, 0.63f}) c.fill(roundedBox(Vec2(0.5f, y), Vec2(0.18f, 0.035f), 0.035f), kInk);
}

Shape speaker() {
    return polygon({Vec2(0.24f, 0.43f), Vec2(0.33f, 0.43f), Vec2(0.45f, 0.32f), Vec2(0.45f, 0.68f), Vec2(0.33f, 0.57f),
                    Vec2(0.24f, 0.57f)});
}

void soundButton(Canvas& c, bool on) {
    roundButton(c, true);
    c.fill(speaker(), kInk);
    if (on) {
        // The rings are centred on the speaker's mouth at x 0.45. The box begins at x 0.5, which
        // leaves just the arcs on the right as sound waves.
        for (float r : {0.1f, 0.18f})
            c.fill(intersect(ring(Vec2(0.45f, 0.5f), r, 0.022f), roundedBox(Vec2(0.7f, 0.5f), Vec2(0.2f, 0.25f), 0.0f)),
                   kUpColor);
    } else {
        c.fill(segment(Vec2(0.54f, 0.41f), Vec2(0.72f, 0.59f), 0.028f), kCoral);
        c.fill(segment(Vec2(0.54f, 0.59f), Vec2(0.72f, 0.41f), 0.028f), kCoral);
    }
}

// Needs a canvas five times as wide as high: x is in units of the height, so the centres at 0.5,
// 1.5 up to 4.5 each fall in the middle of a square cell. Both versions use the same star shapes,
// so the filled row lines up when laid over the empty one.
void starRow(Canvas& c, bool filled) {
    for (int i = 0; i < 5; ++i) {
        Vec2 centre(0.5f + float(i), 0.48f);
        Shape s = star(centre, 0.42f, 0.18f);
        if (filled) {
            c.fill(moved(s, Vec2(0.0f, -0.03f)), Vec4(0.4f, 0.25f, 0.0f, 0.25f), 6.0f);
            c.fillGradient(s, rgb(246, 180, 60), rgb(255, 226, 110));
        } else {
            c.fill(s, Vec4(1.0f, 1.0f, 1.0f, 0.35f));
            // Cutting a star shrunk by 0.04 out of the full one leaves a rim just inside the edge,
            // about 5 pixels at a height of 128.
            c.fill(subtract(s, grow(s, -0.04f)), rgb(190, 196, 206));
        }
    }
}

void playButton(Canvas& c) {
    c.fill(circle(Vec2(0.5f, 0.47f), 0.44f), Vec4(0.1f, 0.2f, 0.1f, 0.25f), 10.0f);
    c.fillGradient(circle(kMid, 0.44f), rgb(92, 184, 112), rgb(140, 218, 140));
    // The corners' mean x is about 0.513, so the triangle looks centred although its box lies to
    // the right. Growing it rounds the corners.
    c.fill(grow(polygon({Vec2(0.41f, 0.3f), Vec2(0.72f, 0.5f), Vec2(0.41f, 0.7f)}), 0.02f), kWhite);
}

void rateButton(Canvas& c) {
    roundButton(c, true);
    // The gradient spans the canvas, not the star, so the star shows the middle part of the two
    // golds rather than either end colour.
    c.fillGradient(star(kMid, 0.3f, 0.13f), rgb(246, 180, 60), rgb(255, 226, 110));
}

Shape shareGlyph(Vec2 at, float scale) {
    Vec2 a = at + Vec2(-0.12f, 0.0f) * scale, b = at + Vec2(0.1f, 0.12f) * scale, d = at + Vec2(0.1f, -0.12f) * scale;
    return unite(unite(unite(circle(a, 0.06f * scale), circle(b, 0.06f * scale)), circle(d, 0.06f * scale)),
                 unite(segment(a, b, 0.02f * scale), segment(a, d, 0.02f * scale)));
}

void shareButton(Canvas& c) {
    // Twice as wide as high: the share text is laid over its right part.
    Shape pill = roundedBox(Vec2(1.0f, 0.5f), Vec2(0.94f, 0.42f), 0.3f);
    c.fill(moved(pill, Vec2(0.0f, -0.03f)), Vec4(0.1f, 0.15f, 0.3f, 0.25f), 10.0f);
    c.fillGradient(pill, rgb(74, 112, 196), rgb(110, 150, 226));
    c.fill(shareGlyph(Vec2(0.3f, 0.5f), 1.2f), kWhite);
}

// Kind 0 is a flag, 1 a present, and any other value a gem. The numbers must agree with the hint
// entries in the picture table.
void hintKindButton(Canvas& c, int kind) {
    roundButton(c, true);
    if (kind == 0) {
        c.fill(roundedBox(Vec2(0.36f, 0.5f), Vec2(0.022f, 0.25f), 0.02f), kInk);
        c.fill(polygon({Vec2(0.38f, 0.74f), Vec2(0.7f, 0.64f), Vec2(0.38f, 0.54f)}), kCoral);
    } else if (kind == 1) {
        c.fill(roundedBox(Vec2(0.5f, 0.44f), Vec2(0.18f, 0.16f), 0.03f), kCoral);
        c.fill(roundedBox(Vec2(0.5f, 0.44f), Vec2(0.035f, 0.16f), 0.0f), kGold);
        c.fill(circle(Vec2(0.44f, 0.64f), 0.05f), kGold);
        c.fill(circle(Vec2(0.56f, 0.64f), 0.05f), kGold);
    } else {
        c.fill(polygon({Vec2(0.5f, 0.76f), Vec2(0.68f, 0.54f), Vec2(0.5f, 0.26f), Vec2(0.32f, 0.54f)}), kViolet);
        c.fill(polygon({Vec2(0.5f, 0.76f), Vec2(0.68f, 0.54f), Vec2(0.5f, 0.54f)}), rgb(200, 170, 250));
    }
}

void closeButton(Canvas& c) {
    roundButton(c, true);
    // The one-argument Vec2 sets both coordinates, so this stroke runs from lower left to upper
    // right.
    c.fill(segment(Vec2(0.36f), Vec2(0.64f), 0.04f), kInk);
    c.fill(segment(Vec2(0.36f, 0.64f), Vec2(0.64f, 0.36f), 0.04f), kInk);
}

struct Picture {
    int width;
    int height;
    std::function<void(Canvas&)> draw;
};

// Built once, on the first call, and then shared. If a key were listed twice, the first entry
// would stay and the later one be dropped without notice.
const std::map<std::string, Picture>& pictures() {
    static const std::map<std::string, Picture> all = {
        {"up", {kSize, kSize, [](Canvas& c) { arrowButton(c, true, true, false); }}},
        {"upE", {kSize, kSize, [](Canvas& c) { arrowButton(c, true, true, true); }}},
        {"OFFup", {kSize, kSize, [](Canvas& c) { arrowButton(c, true, false, false); }}},
        {"down", {kSize, kSize, [](Canvas& c) { arrowButton(c, false, true, false); }}},
        {"downE", {kSize, kSize, [](Canvas& c) { arrowButton(c, false, true, true); }}},
        {"OFFdown", {kSize, kSize, [](Canvas& c) { arrowButton(c, false, false, false); }}},
        {"magnes", {kSize, kSize, magnetButton}},
        {"zapadnia", {kSize, kSize, trapdoorButton}},
        {buttons::kVision, {kSize, kSize, visionButton}},
        {buttons::kHint, {kSize, kSize, [](Canvas& c) { bulbButton(c, true); }}},
        {buttons::kHintOff, {kSize, kSize, [](Canvas& c) { bulbButton(c, false); }}},
        {buttons::kMenu, {kSize, kSize, menuButton}},
        {buttons::kSoundOn, {kSize, kSize, [](Canvas& c) { soundButton(c, true); }}},
        {buttons::kSoundOff, {kSize, kSize, [](Canvas& c) { soundButton(c, false); }}},
        {buttons::kStarsEmpty, {kSize * 5 / 2, kSize / 2, [](Canvas& c) { starRow(c, false); }}},
        {buttons::kStarsFull, {kSize * 5 / 2, kSize / 2, [](Canvas& c) { starRow(c, true); }}},
        {buttons::kNextLevel, {kSize, kSize, playButton}},
        {buttons::kRate, {kSize, kSize, rateButton}},
        {buttons::kShare, {kSize * 2, kSize, shareButton}},
        {buttons::kHintEnd, {kSize, kSize, [](Canvas& c) { hintKindButton(c, 0); }}},
        {buttons::kHintPoint, {kSize, kSize, [](Canvas& c) { hintKindButton(c, 1); }}},
        {buttons::kHintSpecial, {kSize, kSize, [](Canvas& c) { hintKindButton(c, 2); }}},
        {buttons::kClose, {kSize, kSize, closeButton}},
    };
    return all;
}

}  // namespace

std::string buttonPath(const std::string& name) { return "Prefabs/Buttons/" + name; }

// Names come in the map's byte order, so those starting with capitals, such as "OFFup", precede
// the lower-case ones.
std::vector<std::string> buttonImageNames() {
    std::vector<std::string> names;
    for (const auto& entry : pictures()) names.push_back(entry.first);
    return names;
}

std::shared_ptr<engine::Texture> drawButtonImage(const std::string& name) {
    auto it = pictures().find(name);
    if (it == pictures().end()) return nullptr;
    Canvas canvas(it->second.width, it->second.height);
    it->second.draw(canvas);
    return canvas.toTexture(name);
}

void registerButtonImages(engine::AssetRegistry& assets) {
    for (const std::string& name : buttonImageNames()) {
        // The name is captured by value because the maker may run long after this loop's variable
        // is gone. It comes from the picture table, so the drawing below cannot return null for
        // it.
        assets.addSpriteMaker(buttonPath(name), [name] {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = name;
            sprite->texture = drawButtonImage(name);
            sprite->region = engine::Rect{0.0f, 0.0f, float(sprite->texture->width()), float(sprite->texture->height())};
            return sprite;
        });
    }
}

}  // namespace game
