// The end point's looks (see the header).
#include "play/EndEfect.h"

namespace game {

void EndEfect::remapReferences(const engine::CloneMap& map) {
    spectacular = map.map(spectacular);
    toxic = map.map(toxic);
}

}  // namespace game
