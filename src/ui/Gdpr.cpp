// The consent dialog (see the header).
#include "ui/Gdpr.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/platform/Advertising.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/GameLinks.h"
#include "ui/MenuRows.h"
#include "ui/OpenLink.h"

namespace game {

using menu_rows::objectOf;
using menu_rows::placeRow;
using menu_rows::setFontSize;

namespace {

// Null for a missing button as well as for one with no label under it, so callers test the result
// before they read or write through it.
engine::Text* captionOf(engine::Button* button) {
    return button != nullptr ? button->gameObject()->getComponentInChildren<engine::Text>(true) : nullptr;
}

}  // namespace

void Gdpr::start() {
    // The caption is kept before any press can replace it with a note; answer() puts this copy
    // back.
    if (const engine::Text* caption = captionOf(link)) linkCaption_ = caption->text;
    layout();
    if (link != nullptr) link->onPress(*this, &Gdpr::TaskOnClickLink);
}

void Gdpr::update() {
    const engine::Engine* e = engine();
    if (e == nullptr) return;
    if (screenAreaChanged(laidOut_.area, menu_rows::screenAreaOf(e->screen()))) layout();
}

// A new reference field has to be added here too, or a copied dialog would go on driving the
// original's element.
void Gdpr::remapReferences(const engine::CloneMap& map) {
    using menu_rows::remap;
    for (engine::GameObject** object : {&mainMenuPanel, &gdpr, &yes, &no, &column}) remap(*object, map);
    remap(link, map);
}

void Gdpr::layout() {
    const engine::Engine* e = engine();
    if (e == nullptr) return;
    // Stored before anything is placed: update() compares against its area, and showOnLink() takes
    // its font sizes from it.
    laidOut_ = consentLayout(menu_rows::screenAreaOf(e->screen()));
    const ConsentLayout& c = laidOut_;
    screnaHeight = c.screnaHeight;
    screnaWidth = c.screnaWidth;
    menu_rows::placeOnScreen(column, c.column);
    placeRow(gdpr, c.gdpr);
    setFontSize(gdpr, c.textFontSize);
    placeRow(objectOf(link), c.link);
    placeRow(yes, c.yes);
    placeRow(no, c.no);
    for (engine::GameObject* button : {objectOf(link), yes, no}) setFontSize(button, c.buttonFontSize);
    // The loop above has just given the link the ordinary button size. A note still showing needs
    // the size worked out for its own text in the new layout, so it is written again.
    if (!linkNote_.empty()) showOnLink(linkNote_, true);
}

void Gdpr::showOnLink(const std::string& text, bool note) {
    engine::Text* caption = captionOf(link);
    if (caption == nullptr) return;
    caption->text = text;
    caption->fontSize = note ? linkNoteFontSize(laidOut_, text) : laidOut_.buttonFontSize;
}

// Returns a reference to the label's live text, which changes with the next showOnLink(). The
// static empty string gives the reference something to point at when there is no label.
const std::string& Gdpr::linkText() const {
    static const std::string none;
    const engine::Text* caption = captionOf(link);
    return caption != nullptr ? caption->text : none;
}

// Both buttons end here. The consent is set before the facility is initialized, so it starts with
// the answer known. Without an advertising facility the answer is not recorded, but the menu still
// comes back and the dialog still closes.
void Gdpr::answer(bool consents) {
    if (engine::Advertising* ads = engine::Advertising::of(engine())) {
        ads->setUserConsent(consents);
        ads->initialize();
    }
    if (mainMenuPanel != nullptr) mainMenuPanel->setActive(true);
    // Asked again later, the dialog shows its link as it was made.
    if (!linkNote_.empty()) {
        // The note is emptied as well as taken off the button, since layout() would otherwise show
        // it again at the next screen change.
        linkNote_.clear();
        showOnLink(linkCaption_, false);
    }
    gameObject()->setActive(false);
}

void Gdpr::YesButtonPressed() { answer(true); }

void Gdpr::NoButtonPressed() { answer(false); }

void Gdpr::TaskOnClickLink() {
    const std::string page = links::privacyPage();
    linkNote_ = linkNote(openLinkAndForget(engine(), page), page);
    showOnLink(linkNote_, true);
}

}  // namespace game
