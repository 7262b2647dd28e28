/*
 * Gives each test a fresh folder, a scene and an asset library built on that folder and the
 * registry. The constructor resets the clock, points Mover's static log at the fixture's own
 * counters and registers the components before it makes the library. The destructor drops the
 * library first, then clears the state shared through Mover and Time.
 */
#pragma once
// A fixture with an assets folder of its own and a registry of the test components.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TestComponents.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/serialize/AssetLibrary.h"
#include "engine/serialize/ComponentRegistry.h"

namespace engine::testing {

class SerializeTest : public ::testing::Test {
protected:
    SerializeTest() {
        Time::Reset();
        Mover::log = &moverLog;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterized tests carry a slash in their names, which would nest folders: Loads/3
        // becomes Loads_3.
        for (char& c : name)
            if (c == '/') c = '_';
        assets = std::filesystem::temp_directory_path() /
                 ("jelly-serialize-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(assets);
        std::filesystem::create_directories(assets);
        registry.Add<Mover>();
        registry.Add<Marker>();
        registry.Add<Rigged>();
        library = std::make_unique<AssetLibrary>(assets, registry);
    }
    ~SerializeTest() override {
        library.reset();
        // Cleared before the scene member is destroyed, so an OnDestroy during that teardown
        // counts nothing.
        Mover::log = nullptr;
        std::error_code ec;
        // With an error_code, filesystem errors are not thrown, which would terminate from a
        // destructor.
        std::filesystem::remove_all(assets, ec);
        Time::Reset();
    }

    void WriteFile(const std::string& path, const std::string& text) {
        const auto full = assets / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
    }
    // The asset path as messages spell it.
    std::string Shown(const std::string& path) const { return (assets / path).generic_string(); }

    MoverLog moverLog;
    std::filesystem::path assets;
    ComponentRegistry registry;
    Scene scene;  // made before the library, so it stays the active scene
    std::unique_ptr<AssetLibrary> library;
};

}  // namespace engine::testing
