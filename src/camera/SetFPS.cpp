// Frame pacing request (see the header).
#include "camera/SetFPS.h"

#include "engine/Engine.h"
#include "play/StartOrder.h"

namespace game {

int setFPS::executionOrder() const { return start_order::ScreenFit; }

void setFPS::start() {
    if (engine() == nullptr) return;
    engine()->framePacing().vSyncCount = 0;
    engine()->framePacing().targetFrameRate = TargetFrameRate;
}

}  // namespace game
