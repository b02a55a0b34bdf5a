/*
 * Runs the shipped ragdoll prefabs through a simulated shot and checks how they fall. A scene is
 * written as JSON into a scratch asset folder, with the prefabs copied beside it, and loaded into
 * a world. The main test records each figure's starting state and joint positions before the first
 * frame, pushes the chests, then steps for five seconds while tracking positions and sleep, and
 * judges the results at the end. A separate test runs the prefab generator in its check mode.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/physics/character_joint.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/world.hpp"
#include "tests/support/scratch_assets.hpp"

namespace {

using platform::GameObject;
using platform::Vec3;
namespace physics = platform::physics;

constexpr const char* kRagdolls[] = {"PlayerRagdoll", "KrollaRagdollShoot", "GranpaRagdollShoot"};
constexpr float kRoomHalf = 4;  // the smallest room of the house is 8 across
constexpr float kStep = 0.02f;

// Returns the prefab's text unchanged. A file that cannot be opened gives an empty string here
// rather than an error.
std::string shipped(const std::string& prefab) {
    std::ifstream in(std::string(FIVEDAYS_DEFAULT_ASSETS) + "/prefabs/" + prefab + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One closed room per ragdoll, 20 apart, with the ragdoll standing in the middle.
std::string rooms() {
    std::string objects;
    float x = 0;
    for (const char* name : kRagdolls) {
        // Builds one wall as a JSON object with a trailing comma. dx and dz are measured from the
        // room's centre; walls are 4 high and centred at y 2, so they stand on the floor at 0.
        auto wall = [&](const char* side, float dx, float dz, float sx, float sz) {
            return std::string(R"({"name": ")") + name + side + R"(", "position": [)" + std::to_string(x + dx) +
                   ", 2, " + std::to_string(dz) + R"(], "components": [{"type": "BoxCollider", "size": [)" +
                   std::to_string(sx) + ", 4, " + std::to_string(sz) + "]}]},";
        };
        // Centred at -0.5 and 1 thick, which puts the walking surface at y = 0. Heights measured
        // later are therefore plain world y values.
        objects += std::string(R"({"name": ")") + name + R"(Floor", "position": [)" + std::to_string(x) +
                   R"(, -0.5, 0], "components": [{"type": "BoxCollider", "size": [8, 1, 8]}]},)";
        // The centres lie half a wall's thickness beyond kRoomHalf, so the inner faces are exactly
        // at 4. A length of 10, the room's 8 plus a thickness of 1 at both ends, closes the
        // corners.
        objects += wall("WallN", 0, kRoomHalf + 0.5f, 10, 1) + wall("WallS", 0, -kRoomHalf - 0.5f, 10, 1) +
                   wall("WallE", kRoomHalf + 0.5f, 0, 1, 10) + wall("WallW", -kRoomHalf - 0.5f, 0, 1, 10);
        objects +=
            std::string(R"({"prefab": ")") + name + R"(", "position": [)" + std::to_string(x) + R"(, 0.02, 0]},)";
        x += 20;
    }
    // Every entry above ends in a comma, and JSON does not allow one before the closing bracket.
    objects.pop_back();
    return "{\"objects\": [" + objects + "]}";
}

// Looks at direct children only, so a body nested deeper would not be counted. The order of the
// result matters: the test matches parts with recorded positions by index.
std::vector<physics::Rigidbody*> partsOf(const GameObject& ragdoll) {
    std::vector<physics::Rigidbody*> parts;
    for (platform::Transform* child : ragdoll.transform().children())
        if (auto* body = child->gameObject().getComponent<physics::Rigidbody>()) parts.push_back(body);
    return parts;
}

TEST(Ragdolls, the_prefabs_are_what_their_generator_writes) {
    // The script is found relative to the asset folder, and a non-zero exit status fails the test.
    // It needs python3 on the path.
    std::string cmd = std::string("python3 ") + FIVEDAYS_DEFAULT_ASSETS + "/../tools/make_ragdolls.py --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/make_ragdolls.py and commit the result";
}

// Shot in the chest, each figure folds up on the floor of its room, every joint holding, and lies
// still within three seconds.
TEST(Ragdolls, a_shot_figure_collapses_within_its_room_and_comes_to_rest_within_three_seconds) {
    support::ScratchAssets assets("ragdoll");
    assets.write("scenes/index.json", R"({"scenes": ["Test"]})");
    assets.write("scenes/Test.json", rooms());
    // The scene names its prefabs, so they have to be in the scratch folder before the scene is
    // loaded.
    for (const char* name : kRagdolls) assets.write(std::string("prefabs/") + name + ".json", shipped(name));
    platform::World world({assets.root(), nullptr, 1});
    world.loadSceneNow("Test");

    // What is measured for one figure. The first four members are filled before the simulation
    // starts and the others while it runs.
    struct Watch {
        GameObject* ragdoll;
        float roomX;
        float height;  // of the head, standing
        std::vector<physics::Rigidbody*> parts;
        std::vector<Vec3> restingAt;  // each part's place at 3 s
        float creepAfter3s = 0;       // the furthest a part moved from there
        float asleepAt = -1;          // when the simulation put every part to sleep
        bool leftTheRoom = false;
    };
    std::vector<Watch> watches;
    float x = 0;
    for (const char* name : kRagdolls) {
        GameObject* ragdoll = world.find(name);
        ASSERT_TRUE(ragdoll) << name;
        Watch w{ragdoll, x, world.find(std::string(name) + "/Head")->transform().position().y, partsOf(*ragdoll)};
        ASSERT_EQ(w.parts.size(), 7u) << name;
        // Has to advance by the same 20 as in rooms(), and over the same list of names, or the
        // figure would be checked against the wrong room.
        x += 20;
        watches.push_back(w);
    }
    // Where each joint holds the body it hangs from, in that body's space.
    std::vector<std::pair<physics::CharacterJoint*, Vec3>> holds;
    for (const Watch& w : watches)
        for (physics::Rigidbody* part : w.parts)
            if (auto* joint = part->gameObject().getComponent<physics::CharacterJoint>()) {
                ASSERT_TRUE(joint->connectedBody) << part->gameObject().path();
                holds.emplace_back(joint, joint->connectedBody->transform().inverseTransformPoint(
                                              part->transform().transformPoint(joint->anchor)));
            }

    world.frame(kStep);
    for (Watch& w : watches) {
        auto* chest = world.find(w.ragdoll->name() + "/Chest")->getComponent<physics::Rigidbody>();
        // An impulse changes velocity by impulse / mass. Scaling by the mass gives the same push,
        // 2.5 units per second for the chest taken alone, whatever the prefab's chest weighs.
        chest->addForce(Vec3(0, 0, 2.5f * chest->mass), physics::ForceMode::Impulse);  // the shot
    }
    constexpr int kSettled = 150;     // 3 s
    for (int i = 1; i <= 250; ++i) {  // 5 s
        world.frame(kStep);
        for (Watch& w : watches) {
            bool asleep = true;
            for (size_t k = 0; k < w.parts.size(); ++k) {
                const Vec3 p = w.parts[k]->transform().position();
                // Rooms differ only in x, so z is compared with 0 directly. The height limit
                // allows a part's origin to sink slightly below the floor's surface.
                if (std::abs(p.x - w.roomX) > kRoomHalf || std::abs(p.z) > kRoomHalf || p.y < -0.05f)
                    w.leftTheRoom = true;
                // Runs once per part, in order, at step 150, which makes restingAt[k] belong to
                // parts[k]. The line below reads it only from step 151 on.
                if (i == kSettled) w.restingAt.push_back(p);
                if (i > kSettled) w.creepAfter3s = std::max(w.creepAfter3s, glm::distance(p, w.restingAt[k]));
                asleep = asleep && w.parts[k]->isSleeping();
            }
            // Keeps the first moment at which all parts slept together. It stays at -1 if that
            // never happens, and is printed but not tested.
            if (asleep && w.asleepAt < 0) w.asleepAt = i * kStep;
        }
    }
    for (const Watch& w : watches) {
        const std::string& name = w.ragdoll->name();
        // The tolerance scales with the figure: a head that stood at 1.6 would allow 0.016 of
        // movement.
        EXPECT_LT(w.creepAfter3s, 0.01f * w.height) << name << " still moving after 3 s";
        EXPECT_FALSE(w.leftTheRoom) << name;
        const float head = world.find(name + "/Head")->transform().position().y;
        EXPECT_LT(head, 0.35f * w.height) << name << " fell";
        std::printf("%s: head from %.2f down to %.2f; after 3 s parts moved at most %.4f; all asleep at %.2f s\n",
                    name.c_str(), w.height, head, w.creepAfter3s, w.asleepAt);
    }
    for (const auto& [joint, held] : holds) {
        // Both points are the same spot reached through the two bodies, so the distance between
        // them is how far the joint has been pulled open after the fall.
        const Vec3 here = joint->transform().transformPoint(joint->anchor);
        const Vec3 there = joint->connectedBody->transform().transformPoint(held);
        EXPECT_LT(glm::distance(here, there), 0.05f) << joint->gameObject().path() << " came apart";
    }

    // A copy's joints hold its own parts, not the template's.
    GameObject& copy = world.instantiate(*watches.front().ragdoll, Vec3(60, 0.02f, 0));
    // Searches below the copy's own transform, because the template's parts have the same names
    // and are still in the world.
    auto* joint = copy.transform().find("Chest")->gameObject().getComponent<physics::CharacterJoint>();
    EXPECT_EQ(joint->connectedBody.get(),
              copy.transform().find("Pelvis")->gameObject().getComponent<physics::Rigidbody>());
}

}  // namespace
