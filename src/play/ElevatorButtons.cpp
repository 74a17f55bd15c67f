// The machine buttons' decision (see the header).
#include "play/ElevatorButtons.h"

#include "construction/PieceNames.h"
#include "play/MachineStops.h"

namespace game {

// Chooses visibility and pictures for the four machine buttons from the stop at a cell, its
// neighbours and its type. Up and down are filled in first, then the type blocks add magnes or
// zapadnia and override them, so the order of the blocks matters.
ElevatorButtons elevatorButtonsAt(const Tower& tower, const Coordinates& cp) {
    ElevatorButtons out;
    const StopView view = stopViewAt(tower, cp);
    if (view.stop == nullptr) return out;
    const ElevatorStop& s = *view.stop;
    const ElevatorStop* a = view.above;
    const ElevatorStop* b = view.below;
    const std::string& type = s.elevatorType;

    out.up.shown = out.down.shown = true;
    // Three cases: a stop without up gets OFFup; with up, a stop above that lacks down gives upE;
    // otherwise, also with no stop above, it is up.
    out.up.image = !s.up ? button_images::OFFup : (a != nullptr && !a->down) ? button_images::upE : button_images::up;
    out.down.image =
        !s.down ? button_images::OFFdown : (b != nullptr && !b->up) ? button_images::downE : button_images::down;

    if (type == stops::MAGNESplatform || type == stops::ELEVATORmagnesPlatform ||
        type == stops::ELEVATORmagneszapadnia) {
        out.magnes = {true, button_images::magnes};
        if (type == stops::MAGNESplatform) out.up.shown = out.down.shown = false;
        // Overrides the picture chosen above, even where the stop has up set.
        if (view.index == 1) out.up.image = button_images::OFFup;
    }

    if (type == stops::RIVERstart || type == stops::ELEVATORzapadnia || type == stops::ELEVATORmagneszapadnia ||
        type == stops::ELEVATORbasenzapadnia) {
        out.zapadnia = {true, button_images::zapadnia};
        if (type == stops::RIVERstart) out.up.shown = out.down.shown = false;
        if (view.isLast) out.down.image = button_images::OFFdown;
    }

    // Comes last so that it wins over everything shown earlier; the pictures stay filled in.
    if (type == stops::BASEN || type == stops::MAGNES)
        out.magnes.shown = out.up.shown = out.down.shown = out.zapadnia.shown = false;
    return out;
}

}  // namespace game
