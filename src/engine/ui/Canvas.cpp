// Canvas registration with the interface system of its engine. Must not
// outlive its registration: it leaves on disable and on destruction.
#include "engine/ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Canvas::~Canvas() { leave(); }

void Canvas::onEnable() {
    Engine* e = engine();
    UiSystem* ui = e != nullptr ? e->service<UiSystem>() : nullptr;
    if (ui == nullptr) return;
    ui->addCanvas(this);
    system_ = ui->weak_from_this();
}

void Canvas::onDisable() { leave(); }

void Canvas::leave() {
    if (auto ui = system_.lock()) ui->removeCanvas(this);
    system_.reset();
}

}  // namespace engine
