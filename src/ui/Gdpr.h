// The consent dialog: an explanation, a link to the advertising network's
// page on how it uses data from partner applications, and a yes and a no
// button. Either answer is recorded by the advertising facility (which
// keeps it across restarts), starts the facility, brings the menu object
// back and closes the dialog. Once pressed, the link's button says where
// the page is, since no browser may have opened it (the caption comes back
// when the dialog closes). The dialog is laid out in the safe area when it
// starts and again whenever the screen or its safe area changes. Must not
// store the answer itself or decide when the dialog shows: the menu does.
#pragma once

#include "engine/Component.h"
#include "ui/ConsentLayout.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class Gdpr : public engine::ComponentOf<Gdpr> {
public:
    engine::GameObject* mainMenuPanel = nullptr;
    engine::GameObject* gdpr = nullptr;
    engine::Button* link = nullptr;
    engine::GameObject* yes = nullptr;
    engine::GameObject* no = nullptr;
    // The column the dialog's elements stand in (optional).
    engine::GameObject* column = nullptr;

    std::int32_t screnaHeight = 0;
    std::int32_t screnaWidth = 0;

    void start() override;
    void update() override;
    void remapReferences(const engine::CloneMap& map) override;

    void YesButtonPressed();
    void NoButtonPressed();
    void TaskOnClickLink();

    const ConsentLayout& laidOut() const { return laidOut_; }

    // What the link's button says now: its caption, or the note after a press.
    const std::string& linkText() const;

private:
    void layout();
    void answer(bool consents);
    void showOnLink(const std::string& text, bool note);

    ConsentLayout laidOut_;
    std::string linkCaption_;  // as the scene made it
    std::string linkNote_;     // empty until the link is pressed
};

}  // namespace game
