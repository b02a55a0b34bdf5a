#pragma once
// The game scene on the first day without the intro, with the test bot at the on-screen controls:
// loaded headless with a fresh settings store and run until the controls are the player's.
#include <memory>
#include <optional>
#include <string>

#include "enemies/enemyaikrolla.hpp"
#include "platform/navigation/nav_mesh_agent.hpp"
#include "tests/daycycle/scene_fixture.hpp"
#include "tests/support/player_bot.hpp"

namespace fixtures {

class SceneWithBot : public GameScene {
protected:
    std::unique_ptr<bots::PlayerBot> bot;

    // Without the intro the first day hands the controls over after about 16 s. Settings a test
    // needs are written to `store` before.
    void play(std::uint32_t seed) {
        store.setInt("introOnOff", 1);
        load(seed);
        runFor(17);
        bot = std::make_unique<bots::PlayerBot>(*world);
    }
    void TearDown() override {
        bot.reset();
        GameScene::TearDown();
    }

    // Puts the player's feet at `feet`, turned to `heading` if one is given (the mover follows a
    // written position), and lets him settle.
    void placePlayer(const platform::Vec3& feet, std::optional<float> heading = std::nullopt) {
        if (heading) bot->player().transform().setEulerAngles({0, *heading, 0});
        bot->standAt(feet);
    }
    bool shown(const std::string& path) const { return at(path).activeInHierarchy(); }

    // The old woman's rounds open doors and make sounds of their own: she waits behind the house.
    void sendTheOldWomanAway() {
        platform::GameObject& krolla = at("KrollaParent");
        krolla.require<fivedays::EnemyAIKrolla>().setEnabled(false);
        krolla.require<platform::nav::NavMeshAgent>().setEnabled(false);
        krolla.transform().setPosition({10, 0, 40});
    }
};

}  // namespace fixtures
