// Background set choice (see the header).
#include "camera/BackgroundSet.h"

namespace game {

BackgroundSet backgroundSetFor(int screenWidth, int screenHeight) {
    return screenHeight >= screenWidth ? BackgroundSet::Portrait : BackgroundSet::Landscape;
}

}  // namespace game
