// The save notice's place on a screen (see the header).
#include "ui/SaveNoticeLayout.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace game {

namespace {

// Density-independent pixels, as the banner's heights are counted.
constexpr float DpPerInch = 160.0f;
constexpr float SmallestDp = 12.0f;
// A measure taken at one size and scaled is a hair off at another (glyph
// advances are rounded by the rasteriser): room for that, so a line that was
// measured to fit does fit.
constexpr float MeasureSlack = 1.02f;

struct Span {
    float lo = 0.0f;
    float hi = 0.0f;
};

struct Box {
    float width = 0.0f;
    float height = 0.0f;
    std::int32_t lines = 0;
    bool wide = false;  // a single line across most of the room
};

struct Candidate {
    float y = 0.0f;
    Box box;
};

float usableDpi(float dpi) { return dpi > 0.0f ? dpi : DpPerInch; }

float smallerSide(const NoticeRect& r) { return std::max(0.0f, std::min(r.width, r.height)); }

// Whether `o` comes within `gap` of the band [y, y + height].
bool nearBand(const NoticeRect& o, float y, float height, float gap) {
    return o.y < y + height + gap && o.top() > y - gap;
}

bool clearOf(const NoticeRect& r, const NoticeRect& o, float gap) {
    return !(o.x < r.right() + gap && o.right() > r.x - gap && nearBand(o, r.y, r.height, gap));
}

// The stretches of [lo, hi] that no blocked span covers.
std::vector<Span> freeSpans(float lo, float hi, std::vector<Span> blocked) {
    std::sort(blocked.begin(), blocked.end(), [](const Span& a, const Span& b) { return a.lo < b.lo; });
    std::vector<Span> free;
    float from = lo;
    for (const Span& b : blocked) {
        if (b.lo > from) free.push_back(Span{from, std::min(b.lo, hi)});
        from = std::max(from, b.hi);
        if (from >= hi) break;
    }
    if (from < hi) free.push_back(Span{from, hi});
    return free;
}

// Where across the band the box stands nearest the safe area's middle, in
// whole pixels, and how far from it; false when no free stretch is wide
// enough.
bool placeAcross(const NoticeScreen& screen, const NoticeRect& room, float gap, const Candidate& c, float& x,
                 float& offMiddle) {
    std::vector<Span> blocked;
    for (const NoticeRect& o : screen.keepClear)
        if (nearBand(o, c.y, c.box.height, gap)) blocked.push_back(Span{o.x - gap, o.right() + gap});
    const float middle = screen.safeArea.x + screen.safeArea.width / 2.0f;
    bool found = false;
    float bestDistance = 0.0f;
    for (const Span& span : freeSpans(room.x, room.right(), blocked)) {
        const float lo = std::ceil(span.lo);
        const float hi = std::floor(span.hi - c.box.width);
        if (hi < lo) continue;
        const float at = std::clamp(std::round(middle - c.box.width / 2.0f), lo, hi);
        const float distance = std::fabs(at + c.box.width / 2.0f - middle);
        if (!found || distance < bestDistance) {
            found = true;
            bestDistance = distance;
            x = at;
        }
    }
    offMiddle = bestDistance;
    return found;
}

// A single line wider than this share of the room is tried only after two
// lines: across the whole of a narrow screen, two shorter lines read better.
constexpr float WidestSingleLine = 0.9f;

std::vector<Box> boxesAt(const NoticeMeasure& text, std::int32_t fontSize, float paddingX, float paddingY,
                         float roomWidth) {
    const float f = float(fontSize);
    const float lineHeight = std::ceil(text.lineHeight * f);
    const float oneLine = std::ceil(text.lineWidth * f * MeasureSlack) + 2.0f;
    // Broken at its own place, the wider line; else greedy wrapping at this
    // width leaves at most a word and a space beyond half the text for the
    // second line.
    const float twoLinesWidth = text.brokenWidth > 0.0f ? text.brokenWidth
                                                        : 0.5f * (text.lineWidth + text.widestWord + text.spaceWidth);
    const float twoLines = std::ceil(twoLinesWidth * f * MeasureSlack) + 2.0f;
    const float oneLineWidth = oneLine + 2.0f * paddingX;
    std::vector<Box> boxes{Box{oneLineWidth, lineHeight + 2.0f * paddingY, 1, false}};
    if (twoLines < oneLine) {
        boxes.front().wide = oneLineWidth > WidestSingleLine * roomWidth;
        boxes.push_back(Box{twoLines + 2.0f * paddingX, 2.0f * lineHeight + 2.0f * paddingY, 2, false});
    }
    return boxes;
}

// The box against the room's top, then against its bottom.
std::vector<float> edgeHeights(const NoticeRect& room, const Box& box) {
    return {std::floor(room.top() - box.height), std::ceil(room.y)};
}

// Every height worth trying for these boxes: against the room's top and
// bottom, and just below or above each thing to keep clear.
std::vector<Candidate> candidatesFor(const NoticeScreen& screen, const NoticeRect& room, float gap,
                                     const std::vector<Box>& boxes) {
    std::vector<Candidate> out;
    for (const Box& box : boxes) {
        auto add = [&](float y) {
            if (y >= room.y && y + box.height <= room.top()) out.push_back(Candidate{y, box});
        };
        for (const float y : edgeHeights(room, box)) add(y);
        for (const NoticeRect& o : screen.keepClear) {
            add(std::floor(o.y - gap - box.height));
            add(std::ceil(o.top() + gap));
        }
    }
    // The highest top first; at one height a single line first.
    std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
        const float ta = a.y + a.box.height;
        const float tb = b.y + b.box.height;
        if (ta != tb) return ta > tb;
        return a.box.lines < b.box.lines;
    });
    return out;
}

}  // namespace

bool overlaps(const NoticeRect& a, const NoticeRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.top() && b.y < a.top();
}

bool inside(const NoticeRect& inner, const NoticeRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() && inner.top() <= outer.top();
}

std::int32_t smallestNoticeFontSize(const NoticeRect& safeArea, float dpi) {
    const auto byScreen = std::int32_t(smallerSide(safeArea) / 45.0f);
    const auto byDensity = std::int32_t(std::ceil(SmallestDp * usableDpi(dpi) / DpPerInch));
    return std::max(byScreen, byDensity);
}

std::int32_t noticeFontSize(const NoticeRect& safeArea, float dpi) {
    return std::max(std::int32_t(smallerSide(safeArea) / 30.0f), smallestNoticeFontSize(safeArea, dpi));
}

NoticeRect bannerStrip(const NoticeRect& safeArea, std::int32_t screenHeight, float dpi) {
    const float density = usableDpi(dpi) / DpPerInch;
    const float heightDp = float(screenHeight) / density;
    const float bannerDp = heightDp <= 400.0f ? 32.0f : heightDp <= 720.0f ? 50.0f : 90.0f;
    return NoticeRect{safeArea.x, safeArea.y, safeArea.width, std::round(bannerDp * density)};
}

NoticePlace saveNoticePlace(const NoticeScreen& screen, const NoticeMeasure& text) {
    const NoticeRect& safe = screen.safeArea;
    const std::int32_t preferred = noticeFontSize(safe, screen.dpi);
    const std::int32_t smallest = smallestNoticeFontSize(safe, screen.dpi);
    // One gap for every size, so the notice keeps its distance as it shrinks.
    const float gap = std::max(4.0f, std::round(0.4f * float(preferred)));
    const NoticeRect room{safe.x + gap, safe.y + gap, safe.width - 2.0f * gap, safe.height - 2.0f * gap};
    if (room.width <= 0.0f || room.height <= 0.0f || !(text.lineWidth > 0.0f) || !(text.lineHeight > 0.0f))
        return NoticePlace{};
    for (std::int32_t f = preferred; f >= smallest && f > 0; --f) {
        const float paddingX = std::round(0.5f * float(f));
        const float paddingY = std::round(0.25f * float(f));
        const std::vector<Box> all = boxesAt(text, f, paddingX, paddingY, room.width);
        auto tryAt = [&](const Candidate& c, bool centredOnly, NoticePlace& place) {
            float x = 0.0f;
            float offMiddle = 0.0f;
            if (!placeAcross(screen, room, gap, c, x, offMiddle) || (centredOnly && offMiddle > 0.5f)) return false;
            const NoticeRect rect{x, c.y, c.box.width, c.box.height};
            const bool clear = std::all_of(screen.keepClear.begin(), screen.keepClear.end(),
                                           [&](const NoticeRect& o) { return clearOf(rect, o, gap); });
            if (!clear || !inside(rect, room)) return false;
            place = NoticePlace{true, rect, f, c.box.lines, paddingX, paddingY};
            return true;
        };
        NoticePlace place;
        for (const bool wideToo : {false, true}) {
            std::vector<Box> boxes;
            std::copy_if(all.begin(), all.end(), std::back_inserter(boxes), [&](const Box& b) { return wideToo || !b.wide; });
            // A status line's places first: centred at the top, then at the
            // bottom; only then anywhere, highest first.
            for (int edge = 0; edge < 2; ++edge)
                for (const Box& box : boxes)
                    if (tryAt(Candidate{edgeHeights(room, box)[std::size_t(edge)], box}, true, place)) return place;
            for (const Candidate& c : candidatesFor(screen, room, gap, boxes))
                if (tryAt(c, false, place)) return place;
        }
    }
    return NoticePlace{};
}

}  // namespace game
