// The consent dialog (see the header).
#include "ui/Gdpr.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/platform/Advertising.h"
#include "engine/ui/Button.h"
#include "ui/GameLinks.h"
#include "ui/MenuRows.h"
#include "ui/OpenLink.h"

namespace game {

using menu_rows::objectOf;
using menu_rows::placeRow;
using menu_rows::setFontSize;

// Runs the consent dialog from its first layout to the answer. layout notes the screen size it
// worked for, and update compares that with the current size to decide whether to lay out again.
// start wires only the link; yes and no get their handlers where the scene is built, and both end
// in answer.
void Gdpr::start() {
    layout();
    if (link != nullptr) link->onPress(*this, &Gdpr::TaskOnClickLink);
}

void Gdpr::update() {
    const engine::Engine* e = engine();
    if (e == nullptr) return;
    if (screenSizeChanged(screnaWidth, screnaHeight, e->screen().width(), e->screen().height())) layout();
}

void Gdpr::remapReferences(const engine::CloneMap& map) {
    using menu_rows::remap;
    for (engine::GameObject** object : {&mainMenuPanel, &gdpr, &yes, &no, &column}) remap(*object, map);
    remap(link, map);
}

void Gdpr::layout() {
    const engine::Engine* e = engine();
    if (e == nullptr) return;
    laidOut_ = consentLayout(e->screen().width(), e->screen().height());
    const ConsentLayout& c = laidOut_;
    // update compares these two with the screen, so they must hold the size just laid out for;
    // otherwise it would lay out again on every call.
    screnaHeight = c.screnaHeight;
    screnaWidth = c.screnaWidth;
    menu_rows::placeColumn(column, c.columnWidth);
    placeRow(gdpr, c.gdpr);
    setFontSize(gdpr, c.textFontSize);
    placeRow(objectOf(link), c.link);
    placeRow(yes, c.yes);
    placeRow(no, c.no);
    for (engine::GameObject* button : {objectOf(link), yes, no}) setFontSize(button, c.buttonFontSize);
}

void Gdpr::answer(bool consents) {
    if (engine::Advertising* ads = engine::Advertising::of(engine())) {
        // The choice goes in before initialize, so the facility starts with it already known.
        // Without a facility the dialog still closes.
        ads->setUserConsent(consents);
        ads->initialize();
    }
    if (mainMenuPanel != nullptr) mainMenuPanel->setActive(true);
    gameObject()->setActive(false);
}

void Gdpr::YesButtonPressed() { answer(true); }

void Gdpr::NoButtonPressed() { answer(false); }

void Gdpr::TaskOnClickLink() { openLinkAndForget(engine(), links::privacyPage()); }

}  // namespace game
