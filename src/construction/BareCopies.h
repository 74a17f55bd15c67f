// Small hands the level builder shares between floor drawing and decoration
// placing: world positions and turns in engine terms, stripping a copy down
// to its mesh, and the cell component of a placed object.
// Must not decide what is placed where: the floor plan does.
#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "model/Tower.h"

namespace game {

class YXZ;

inline engine::Vec3 toVec3(const GameVector& v) { return engine::Vec3(v.x, v.y, v.z); }
// A piece's rotation (degrees about X, Y and Z) as a turn from no rotation.
inline engine::Quat turnOf(const Vector3s& r) { return engine::eulerDegrees(engine::Vec3(r.x, r.y, r.z)); }

// Removes, at once, every component of the object and its descendants but
// the mesh holder and the mesh drawer (colliders and cell components too).
void stripToMesh(engine::GameObject& object);

// The object's cell component; one is added when its template had none.
YXZ& cellComponentOf(engine::GameObject& object);

}  // namespace game
