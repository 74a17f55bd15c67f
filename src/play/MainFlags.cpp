// The controller's small play operations that only set its own flags.
#include "play/Main.h"

namespace game {

void Main::showENDPanel() { showENDpanel = true; }

}  // namespace game
