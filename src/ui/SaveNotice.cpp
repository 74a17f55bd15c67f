// The save notice's component and scene objects (see the header).
#include "ui/SaveNotice.h"

#include "assets/Palette.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/platform/Advertising.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"
#include "play/Main.h"
#include "ui/MenuRows.h"
#include "ui/ShownRects.h"

#include <algorithm>
#include <optional>
#include <sstream>

namespace game {

namespace {

using palette::rgb;

// The hint panel's message colours: a calm note, not an alarm.
const engine::Vec4 kBacking = rgb(255, 244, 222, 0.96f);
const engine::Vec4 kInk = palette::kInk;

// Measured at a large size, so the per-pixel figures keep their precision.
constexpr int kMeasureSize = 100;

NoticeRect toNotice(const engine::Rect& r) { return NoticeRect{r.x, r.y, r.width, r.height}; }

// The lead and the reason ("Progress is not being saved:", "the disk is
// full"): on two lines the notice breaks between them, so each reads whole.
struct NoticeParts {
    std::string lead;
    std::string reason;
};

// Splits at the first ": " and keeps the colon with the lead, so "Not saved: disk full" gives "Not
// saved:" and "disk full". A text without that separator, or with nothing after it, has no parts.
std::optional<NoticeParts> partsOf(const std::string& text) {
    const std::size_t colon = text.find(": ");
    if (colon == std::string::npos || colon + 2 >= text.size()) return std::nullopt;
    return NoticeParts{text.substr(0, colon + 1), text.substr(colon + 2)};
}

// Every figure is divided by the measuring size, so the layout can multiply it by whichever font
// size it is trying.
NoticeMeasure measureNotice(engine::FontLibrary& fonts, const engine::Text& label, const std::string& text) {
    engine::TextStyle style;
    style.size = kMeasureSize;
    style.bold = label.bold;
    const float size = float(kMeasureSize);
    auto width = [&](const std::string& line) { return engine::measureText(fonts, engine::plainText(line, style)).x / size; };
    NoticeMeasure m;
    m.lineWidth = width(text);
    std::istringstream words(text);
    std::string word;
    while (words >> word) m.widestWord = std::max(m.widestWord, width(word));
    // Without two parts brokenWidth stays 0, which tells the layout to estimate the second line's
    // room from the widest word and a space instead.
    if (const std::optional<NoticeParts> parts = partsOf(text))
        m.brokenWidth = std::max(width(parts->lead), width(parts->reason));
    const engine::FontFace& face = fonts.face(label.bold);
    m.spaceWidth = face.advance(U' ', size) / size;
    m.lineHeight = face.lineMetrics(size).lineHeight() / size;
    return m;
}

}  // namespace

// Both pointers lead to other scene objects, so a copy has to be pointed at its own board and
// label, or it would go on driving the original's.
void SaveNotice::remapReferences(const engine::CloneMap& map) {
    menu_rows::remap(board, map);
    menu_rows::remap(label, map);
}

// Dereferences the engine unchecked; lateUpdate has already returned if there is none.
NoticeScreen SaveNotice::screenNow() const {
    const engine::Engine& e = *engine();
    const engine::Screen& screen = e.screen();
    NoticeScreen s;
    s.width = screen.width();
    s.height = screen.height();
    s.safeArea = toNotice(screen.safeArea());
    s.dpi = screen.dpi();
    for (const engine::Rect& r : shownInterfaceRects(e, gameObject())) s.keepClear.push_back(toNotice(r));
    // Whatever draws the banner (a network's own view need not be part of
    // the interface), its strip stays free while it is up.
    const engine::Advertising* ads = engine::Advertising::of(&e);
    // The strip is worked out from the safe area, height and dpi filled in above, so those come
    // first. At 320 dpi a screen 800 pixels high counts as 400 dp, which gives a 32 dp strip, 64
    // pixels.
    if (ads != nullptr && ads->isBannerOnScreen()) s.keepClear.push_back(bannerStrip(s.safeArea, s.height, s.dpi));
    if (alsoKeepClear)
        for (const engine::Rect& r : alsoKeepClear(screen)) s.keepClear.push_back(toNotice(r));
    return s;
}

void SaveNotice::lateUpdate() {
    engine::Engine* e = engine();
    engine::UiSystem* ui = engine::UiSystem::of(e);
    if (e == nullptr || ui == nullptr || board == nullptr || label == nullptr) return;
    const std::string text = saveNotice(e);
    // Only the board is hidden; the last words, measure and place are kept, so the same notice on
    // an unchanged screen comes back without a new layout.
    if (text.empty()) {
        if (board->activeSelf()) board->setActive(false);
        return;
    }
    bool changed = false;
    // Measuring is repeated only for new words. shownText_ starts empty and text is not empty
    // here, so the first notice is always measured before it is placed.
    if (text != shownText_) {
        shownText_ = text;
        measure_ = measureNotice(ui->fonts(), *label, text);
        changed = true;
    }
    NoticeScreen now = screenNow();
    if (changed || !(now == laidOutFor_)) {
        laidOutFor_ = std::move(now);
        place_ = saveNoticePlace(laidOutFor_, measure_);
        apply();
    }
    // Switched after apply, so the board appears with its new place and words already set.
    if (board->activeSelf() != place_.shown) board->setActive(place_.shown);
}

void SaveNotice::apply() {
    if (!place_.shown) return;
    if (auto* rect = board->getComponent<engine::RectTransform>()) {
        // The layout counts from the lower left with y up, so anchoring at zero lets its x and y
        // go in unconverted.
        rect->anchorAt(engine::Vec2(0.0f));
        rect->setAnchoredPosition(engine::Vec2(place_.rect.x, place_.rect.y));
        rect->setSizeDelta(engine::Vec2(place_.rect.width, place_.rect.height));
    }
    const std::optional<NoticeParts> parts = partsOf(shownText_);
    // Two lines without parts keep the text whole and leave the break to the label's wrapping.
    label->text = place_.lines == 2 && parts ? parts->lead + "\n" + parts->reason : shownText_;
    label->fontSize = place_.fontSize;
    if (auto* rect = label->gameObject()->getComponent<engine::RectTransform>()) {
        rect->stretchToParent();
        // On a stretched rect a negative delta shrinks it: at font size 20 the paddings are 10 and
        // 5, so the label is 20 narrower and 10 lower than the backing.
        rect->setSizeDelta(engine::Vec2(-2.0f * place_.paddingX, -2.0f * place_.paddingY));
    }
}

SaveNotice* addSaveNotice(engine::SceneBuild& build, SaveNotice::KeepClear alsoKeepClear) {
    engine::GameObject* canvas = build.createObject("SaveNoticeCanvas");
    canvas->addComponent<engine::Canvas>()->sortingOrder = kSaveNoticeSortingOrder;
    // The component sits on the canvas, not on the board it switches off, so hiding the board does
    // not stop its own updates.
    auto* notice = canvas->addComponent<SaveNotice>();
    notice->alsoKeepClear = std::move(alsoKeepClear);

    engine::GameObject* board = build.createObject("SaveNotice", canvas);
    board->addComponent<engine::RectTransform>();
    auto* backing = board->addComponent<engine::Image>();
    backing->color = kBacking;
    backing->raycastTarget = false;
    engine::GameObject* text = build.createObject("Text", board);
    text->addComponent<engine::RectTransform>()->stretchToParent();
    auto* label = text->addComponent<engine::Text>();
    label->alignment = engine::TextAnchor::MiddleCenter;
    // The words are measured as plain text, so they must be drawn as plain text for the widths to
    // match.
    label->supportRichText = false;
    label->color = kInk;
    label->raycastTarget = false;
    board->setActive(false);

    notice->board = board;
    notice->label = label;
    return notice;
}

}  // namespace game
