#pragma once
// The game scene loaded headless with a fresh settings store, stepped at a fixed frame time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "daycycle/startnewday.hpp"
#include "platform/scene/world.hpp"

namespace fixtures {

class GameScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    platform::MemorySettings store;
    std::unique_ptr<platform::World> world;
    std::vector<std::string> defects;  // what the engine reported (null references and the like)

    // Every test also checks that the scene ran without a reported defect.
    void TearDown() override {
        for (const auto& d : defects) ADD_FAILURE() << "engine reported: " << d;
    }

    // Loads "Scene" (again: a new game) with the settings as they are now.
    void load(std::uint32_t seed = 1) {
        world.reset();
        world = std::make_unique<platform::World>(platform::World::Options{FIVEDAYS_DEFAULT_ASSETS, &store, seed});
        world->log().setSink([this](const std::string& m) { defects.push_back(m); });
        world->loadSceneNow("Scene");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->frame(kFrame);
    }
    void runFor(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    double now() const { return world->time().time(); }
    void runUntil(double gameTime) {
        while (now() < gameTime - 1e-6) world->frame(kFrame);
    }

    // An object by its path from a scene root, active or not.
    platform::GameObject& at(const std::string& path) const {
        auto slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        for (platform::GameObject* root : world->roots()) {
            if (root->name() != rootName) continue;
            if (slash == std::string::npos) return *root;
            if (platform::Transform* t = root->transform().find(path.substr(slash + 1))) return t->gameObject();
        }
        throw std::runtime_error("no object '" + path + "' in the scene");
    }
    template <class T>
    T& component(const std::string& path) const {
        return at(path).require<T>();
    }
    fivedays::StartNewDay& day() const { return component<fivedays::StartNewDay>("GameController"); }
    bool active(const std::string& path) const { return at(path).activeSelf(); }
};

}  // namespace fixtures
