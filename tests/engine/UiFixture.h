// A headless engine with the interface system installed, a screen of a given
// size and a fresh data folder per test, for the interface, audio and
// platform tests. Must not share state between tests.
#pragma once

#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testui {

inline std::string freshFolder(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(info->test_suite_name()) + "-" + info->name() + "-" + tag;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "tower-engine-ui" / name;
    std::filesystem::remove_all(dir);
    return dir.string();
}

inline engine::HeadlessOptions headlessOptions(const std::string& folder, int width = 1080, int height = 1920) {
    engine::HeadlessOptions options;
    options.screen = engine::fullScreenMetrics(width, height);
    options.dataFolder = folder;
    return options;
}

class UiTest : public ::testing::Test {
protected:
    UiTest() : backend(headlessOptions(freshFolder("data"))), engine(&backend) {
        engine.init();
        ui = &engine::UiSystem::install(engine);
    }
    void step(std::uint64_t frames = 1) { backend.step(engine, frames); }
    std::uint64_t nextFrame() const { return backend.framesRun(); }

    engine::HeadlessBackend backend;
    engine::Engine engine;
    engine::UiSystem* ui = nullptr;
};

}  // namespace testui
