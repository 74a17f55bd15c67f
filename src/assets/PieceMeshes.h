// The meshes of every piece, marker and machine part, in the cell's own
// space: one world unit per cell, the cell's floor at y = 0, the piece within
// y 0 .. 1 and x, z -0.5 .. 0.5. Stairs climb towards +X at rotation 0;
// ladders lean on the -X wall; arrows point along +Z; hint arrows and the
// hero face -Z (the way lookAt turns an object's forward). Must not build
// templates or choose materials: PieceTemplates does that.
#pragma once

#include "engine/Mesh.h"

#include <memory>

namespace game::meshes {

using MeshPtr = std::shared_ptr<engine::Mesh>;

// Height of a ground tile's walking surface above the cell's floor.
inline constexpr float kGroundTop = 0.06f;
// Height at which the hero stands on a stair cell.
inline constexpr float kStairStand = 0.75f;

// Ground.
MeshPtr groundTile();
MeshPtr brickBlock();
MeshPtr startPad();
MeshPtr endPlinth();
MeshPtr endIdleGlow();
MeshPtr endFinaleBurst();

// Stairs: straight, angular turning to -Z, angular turning to +Z.
enum class StairShape { Straight, TurnToMinusZ, TurnToPlusZ };
MeshPtr stairs(StairShape shape);

// Ladders.
MeshPtr ladder();
MeshPtr ladderFourWays();
MeshPtr ladderStop();

// Water and pools.
MeshPtr waterColumn();
MeshPtr waterFoam();
MeshPtr waterChannel(bool withSpring);
MeshPtr waterSurfaceStrip();
MeshPtr poolBasin();
MeshPtr poolWater();
MeshPtr poolTrapdoorBasin();

// Machines.
MeshPtr trapdoorFrame();
MeshPtr trapdoorFlap(float width);
MeshPtr magnetBody();
MeshPtr magnetPoles();
MeshPtr magnetGlow();
MeshPtr magnetPad();
MeshPtr elevatorPlatform();
MeshPtr elevatorCage();
MeshPtr bridgePanel();
MeshPtr platformArrow();
MeshPtr platformStartSign();

// Markers and gifts.
MeshPtr rangeTile();
MeshPtr rangeStairTile();
MeshPtr rangeLadderPanel();
MeshPtr hintArrow(float height);
MeshPtr giftBox();
MeshPtr giftGem();

// The hero and its pick-up sparkle.
MeshPtr heroFigure();
MeshPtr heroSparkle();

}  // namespace game::meshes
