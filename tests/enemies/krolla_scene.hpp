#pragma once
// The game scene with the old woman out on her rounds: the first day opened without the intro,
// stepped one physics step per frame so that her clocks count exactly.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "enemies/enemyaikrolla.hpp"
#include "platform/navigation/nav_mesh_agent.hpp"
#include "platform/scene/world.hpp"
#include "platform/store/settings.hpp"
#include "settings/keys.hpp"

namespace fixtures {

class KrollaScene : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;  // one physics step a frame

    platform::MemorySettings store;
    std::unique_ptr<platform::World> world;
    std::vector<std::string> defects;
    bool keepOldManOff = true;

    void TearDown() override {
        for (const auto& d : defects) ADD_FAILURE() << "engine reported: " << d;
    }

    // Loads "Scene" and plays until the first day has sent her out (the controls come back).
    void load(std::uint32_t seed = 1) {
        store.setInt(fivedays::keys::introOnOff, 1);
        world = std::make_unique<platform::World>(platform::World::Options{FIVEDAYS_DEFAULT_ASSETS, &store, seed});
        world->log().setSink([this](const std::string& m) { defects.push_back(m); });
        world->loadSceneNow("Scene");
        step();  // the game start takes her off the board until the day opens
        for (int i = 0; i < 17 * 50 && !krollaObject().activeInHierarchy(); ++i) step();
        ASSERT_TRUE(krollaObject().activeInHierarchy()) << "the day opening sends her out";
        // The old man walks his own rounds, sees, hears and catches: kept off the board, he never
        // meets her, takes the player from her or steps in her place.
        for (platform::GameObject* root : world->roots())
            if (root->name() == "GranpaParent" && keepOldManOff) root->setActive(false);
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) world->frame(kStep);
    }
    void seconds(float s) { step(static_cast<int>(s / kStep + 0.5f)); }

    // She is found whether or not she is out (`find` sees only active objects).
    platform::GameObject& krollaObject() const {
        for (platform::GameObject* root : world->roots())
            if (root->name() == "KrollaParent") return *root;
        throw std::runtime_error("no KrollaParent in the scene");
    }
    fivedays::EnemyAIKrolla& krolla() const { return krollaObject().require<fivedays::EnemyAIKrolla>(); }
    platform::nav::NavMeshAgent& legs() const { return krollaObject().require<platform::nav::NavMeshAgent>(); }
    platform::GameObject& playerObject() const { return *world->find("Player"); }
    platform::Vec3 position() const { return krollaObject().transform().position(); }

    // Stands her at `feet`, facing `toward`, heading for `destination` as on a patrol.
    void standAt(const platform::Vec3& feet, const platform::Vec3& toward, platform::Transform* destination) {
        krollaObject().transform().setPosition(feet);
        platform::Vec3 d = toward - feet;
        d.y = 0;
        krollaObject().transform().setForward(glm::normalize(d));
        auto& k = krolla();
        k.target = destination;
        k.waypointStop = false;
        k.waypointStart = true;
        k.timer = k.safeTimer = 0;
        step();
    }
    // Stands the player on `feet`, out of the way of the old woman's rounds. His origin is 1.2
    // above his feet: placed lower, he would drop through the floor to his death, and a deadly
    // fall ends the day.
    static constexpr float kOriginAboveFeet = 1.2f;
    void placePlayer(const platform::Vec3& feet) {
        playerObject().transform().setPosition(feet + platform::Vec3(0, kOriginAboveFeet, 0));
        step();
    }
    bool exists(const char* name) const { return world->find(name) != nullptr; }
};

}  // namespace fixtures
