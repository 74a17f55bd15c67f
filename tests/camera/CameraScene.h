// A headless play scene for the camera's tests: the controller, a small
// tower of 7 x floors x 7 with the hero on a cell, the hero object with its
// YXZ, and the play camera with its components and backgrounds.
#pragma once

#include "camera/CameraRotate.h"
#include "camera/PinchZoom.h"
#include "camera/PlayCamera.h"
#include "construction/YXZ.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "model/Tower.h"
#include "play/Main.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace camera_test {

using engine::Vec2;
using engine::Vec3;

struct HeroCell {
    int y = 8;
    int x = 1;
    int z = 5;
};

class CameraScene {
public:
    explicit CameraScene(int width = 1080, int height = 1920, int floors = 12, HeroCell cell = {},
                         bool localise = true)
        : backend(options(width, height)), engine(&backend) {
        engine.init();
        main = engine.world().createObject("Main")->addComponent<game::Main>();
        backend.step(engine);  // the controller becomes immortal
        main->LocalizeHero = localise;
        main->tower = std::make_shared<game::Tower>(7, floors, 7, false, false, 0);
        main->tower->heroPosition = game::shareCopy(game::Coordinates(cell.y, cell.x, cell.z));
        hero = engine.world().createObject("Hero");
        const game::GameVector at = main->tower->toGameVector(*main->tower->heroPosition);
        hero->transform().setPosition(Vec3(at.x, at.y, at.z));
        hero->addComponent<game::YXZ>()->setCell(cell.y, cell.x, cell.z, Vec3(at.x, at.y, at.z));
        main->tower->heroObject = game::handleOf(hero);

        engine::SceneBuild build(&engine, &engine.assets());
        cameraObject = game::addPlayCamera(build);
        for (auto& root : build.takeRoots()) engine.world().adopt(std::move(root));
        camera = cameraObject->getComponent<engine::Camera>();
        rotate = cameraObject->getComponent<game::CameraRotate>();
        pinch = cameraObject->getComponent<game::PinchZoom>();
    }

    void step(std::uint64_t frames = 1) { backend.step(engine, frames); }
    // The frame the scripted input counts in (the next one to run).
    std::uint64_t now() const { return backend.framesRun(); }

    // Runs frames until the localise sequence has ended (bounded).
    int finishLocalising(int limit = 2000) {
        int frames = 0;
        while (main->LocalizeHero && frames < limit) {
            step();
            ++frames;
        }
        return frames;
    }
    // Runs frames until the glide has put the hero at the middle (bounded).
    int finishGlide(int limit = 2000) {
        int frames = 0;
        while (!rotate->targetSet && frames < limit) {
            step();
            ++frames;
        }
        return frames;
    }

    engine::GameObject* pivot() const { return rotate->pivot; }
    float pivotHeight() const { return rotate->pivot->transform().position().y; }
    float pivotYaw() const { return rotate->pivot->transform().eulerDegrees().y; }
    float viewSize() const { return camera->orthographicSize(); }
    float heroScreenY() const { return camera->worldToScreen(hero->getComponent<game::YXZ>()->realPosition).y; }

    engine::HeadlessBackend backend;
    engine::Engine engine;
    game::Main* main = nullptr;
    engine::GameObject* hero = nullptr;
    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    game::CameraRotate* rotate = nullptr;
    game::PinchZoom* pinch = nullptr;

private:
    static engine::HeadlessOptions options(int width, int height) {
        engine::HeadlessOptions o;
        o.screen = engine::fullScreenMetrics(width, height);
        o.dataFolder = (std::filesystem::temp_directory_path() / "tower-camera-test").string();
        return o;
    }
};

// Yaw difference folded into [0, 180].
inline float yawApart(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

}  // namespace camera_test
