// The level builder's scene data (see the header).
#include "construction/LevelBuilderScene.h"

#include <string>

#include "assets/GameMaterials.h"
#include "assets/PieceTemplates.h"
#include "assets/SoundBank.h"
#include "assets/SoundEffects.h"
#include "construction/DrawTower.h"
#include "construction/PieceCulling.h"
#include "engine/AssetRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioSource.h"

namespace game {
namespace {

// A sound object: its source plays when the object becomes active. Only
// the cave ambience plays from the start; the others wait for play.
engine::GameObject* soundObject(engine::SceneBuild& build, engine::GameObject* parent, const std::string& name) {
    engine::GameObject* object = build.createObject(name, parent);
    auto* source = object->addComponent<engine::AudioSource>();
    // The bank is looked up as an engine service. Without an engine or a bank the object is still
    // built, only its source gets no clip here, so the builder's sound fields are filled either
    // way.
    SoundBank* bank = build.engine() != nullptr ? build.engine()->service<SoundBank>() : nullptr;
    if (bank != nullptr) source->clip = bank->get(name);
    source->loop = effects::loops(name);
    source->playOnAwake = true;
    // The comparison is exact: of the eight names asked for below, seven give an inactive object.
    object->setActive(name == "CaveMusic");
    return object;
}

// A null registry gives a null template, so the callers pass on what build.assets() answered
// without a check of their own.
TemplatePtr templateOf(engine::AssetRegistry* assets, const std::string& name) {
    if (assets == nullptr) return nullptr;
    return assets->getTemplate(prefabPath(name)).asset;
}

std::shared_ptr<engine::Material> materialOf(engine::AssetRegistry* assets, const char* name) {
    return assets != nullptr ? material(*assets, name) : nullptr;
}

}  // namespace

// The objects are made whether or not there is a registry. Without one the template and material
// fields are set to null and the plant lists stay as the component made them.
engine::GameObject* addLevelBuilder(engine::SceneBuild& build) {
    engine::AssetRegistry* assets = build.assets();
    engine::GameObject* root = build.createObject("DrawTower");
    auto* builder = root->addComponent<DrawTower>();
    root->addComponent<FloorCuller>();
    builder->BricksParent = build.createObject("BricksParent", root);
    builder->RoadsParent = build.createObject("RoadsParent", root);
    builder->WaterParent = build.createObject("WaterParent", root);
    builder->flowersParent = build.createObject("flowersParent", root);

    engine::GameObject* sounds = build.createObject("Sounds", root);
    // Each name does three jobs in soundObject: object name, key into the bank and key for the
    // loop choice. Changing one, even its spelling, changes which clip is asked for.
    builder->CaveMusic = soundObject(build, sounds, "CaveMusic");
    builder->ActivateFlower = soundObject(build, sounds, "ActivateFlower");
    builder->EndFlower = soundObject(build, sounds, "EndFlower");
    builder->LaserSound = soundObject(build, sounds, "LaserSound");
    builder->LaserSoundBack = soundObject(build, sounds, "LaserSoundBack");
    builder->MagnesSound = soundObject(build, sounds, "MagnesSound");
    builder->ElecvatorSound = soundObject(build, sounds, "ElecvatorSound");
    builder->HeroSound = soundObject(build, sounds, "HeroSound");

    builder->Cube = templateOf(assets, "Cube");
    builder->flatGround = templateOf(assets, "flatGround");
    builder->Stairs = templateOf(assets, "Stairs");
    builder->StairsAngular = templateOf(assets, "StairsAngular");
    builder->RewerseStairsAngular = templateOf(assets, "RewerseStairsAngular");
    // The field starts with a small letter but the asset name with a capital; the path is built
    // from the text given here, not from the field's name.
    builder->drabina = templateOf(assets, "Drabina");
    builder->Arrow = templateOf(assets, "Arrow");
    builder->Basen = templateOf(assets, "Basen");
    builder->WaterStart = templateOf(assets, "WaterStart");
    builder->MagnesPsymbol = templateOf(assets, "MagnesPsymbol");

    builder->MobileWall = materialOf(assets, materials::kMobileWall);
    builder->MobileBlock = materialOf(assets, materials::kMobileBlock);
    builder->MobileWater = materialOf(assets, materials::kMobileWater);
    // setLists is given the registry by reference, so the null check has to stand here, where
    // templateOf and materialOf make their own.
    if (assets != nullptr) builder->setLists(*assets);

    return root;
}

}  // namespace game
