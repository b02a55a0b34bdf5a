#pragma once
// The game scene with the old man out on his rounds beside the old woman (tests/enemies/
// krolla_scene.hpp): how to reach him and stand him somewhere with an errand.
#include <stdexcept>

#include "enemies/enemyaigrandpa.hpp"
#include "tests/enemies/krolla_scene.hpp"

namespace fixtures {

class GranpaScene : public KrollaScene {
protected:
    GranpaScene() { keepOldManOff = false; }

    // He is found whether or not he is out (`find` sees only active objects).
    platform::GameObject& granpaObject() const {
        for (platform::GameObject* root : world->roots())
            if (root->name() == "GranpaParent") return *root;
        throw std::runtime_error("no GranpaParent in the scene");
    }
    fivedays::EnemyAIGrandpa& granpa() const { return granpaObject().require<fivedays::EnemyAIGrandpa>(); }
    platform::Vec3 granpaAt() const { return granpaObject().transform().position(); }

    // Stands him at `feet`, facing `toward`, heading for `destination` as on a patrol.
    void standGranpa(const platform::Vec3& feet, const platform::Vec3& toward, platform::Transform* destination) {
        granpaObject().transform().setPosition(feet);
        platform::Vec3 d = toward - feet;
        d.y = 0;
        granpaObject().transform().setForward(glm::normalize(d));
        auto& g = granpa();
        g.target = destination;
        g.waypointStop = false;
        g.waypointStart = true;
        g.timer = g.safeTimer = 0;
        step();
    }
};

}  // namespace fixtures
