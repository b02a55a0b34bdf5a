// The game scene's level: the places other parts find by name, the ground tags, the generator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/animation/animation.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/scene/world.hpp"
#include "player/ground_surfaces.hpp"

using namespace platform;

namespace {

World::Options sceneOptions() {
    World::Options o;
    o.assetRoot = FIVEDAYS_DEFAULT_ASSETS;
    return o;
}

// Visits each root and everything below it, a parent before its children. The inner function is a
// std::function because a lambda needs a name to call itself by.
void forEachObject(World& world, const std::function<void(GameObject&)>& fn) {
    std::function<void(Transform&)> walk = [&](Transform& t) {
        fn(t.gameObject());
        for (Transform* c : t.children()) walk(*c);
    };
    for (GameObject* root : world.roots()) walk(root->transform());
}

// find() hands back a single object and would hide a duplicate, so names are counted over the
// whole tree.
std::map<std::string, int> nameCounts(World& world) {
    std::map<std::string, int> counts;
    forEachObject(world, [&](GameObject& o) { ++counts[o.name()]; });
    return counts;
}

// Loads the scene once for the whole suite, as these tests only read it. A test that moved,
// renamed or removed something would change what the following ones see; it should build its own
// World.
class LevelScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Owned through the static pointer and freed in TearDownTestSuite(), once the last test of
        // the suite has run.
        world_ = new World(sceneOptions());
        world_->loadSceneNow("Scene");
    }
    static void TearDownTestSuite() {
        delete world_;
        world_ = nullptr;
    }
    static World* world_;
};
World* LevelScene::world_ = nullptr;

}  // namespace

TEST_F(LevelScene, every_place_found_by_name_exists_exactly_once) {
    std::vector<std::string> names = {"PlayerSpawnPosition_1",
                                      "PlayerStartPos",
                                      "playerResetPos",
                                      "KrollaStartPos",
                                      "GranpaStartPos",
                                      "monsterStartPos1",
                                      "ObjectResetPoint",
                                      "ObjectSpawnpointVallgrav",
                                      "robotStartPos",
                                      "GranpaSoffa",
                                      "PlayerIsOnCellarFloor",
                                      "PlayerIsOnFirstFloor",
                                      "PlayerIsOnSecondFloor",
                                      "PlayerIsOnThirdFloor",
                                      "PlayerIsOnFourthFloor",
                                      "Subway_Train",
                                      "Subway_Station",
                                      "Subway_TicketRoomWindow",
                                      "Subway_TicketAutomat",
                                      "Subway1_DoorL",
                                      "Subway1_DoorR",
                                      "Subway2_DoorL",
                                      "Subway2_DoorR",
                                      "Grind",
                                      "GrindLock",
                                      "Brygga",
                                      "BrickWall",
                                      "CellarDoor",
                                      "ShedDoorHolder",
                                      "MathissPlatform"};
    // The numbered series. Capitals count: krollaStartPos1 to 3 and KrollaStartPos1 to 4 are
    // different objects and both sets must exist.
    for (int i = 1; i <= 16; ++i) names.push_back("krollaNav" + std::to_string(i));
    for (int i = 1; i <= 9; ++i) names.push_back("granpaNav" + std::to_string(i));
    for (int i = 1; i <= 19; ++i) names.push_back("Nav" + std::to_string(i));
    for (int i = 1; i <= 3; ++i) names.push_back("krollaStartPos" + std::to_string(i));
    for (int i = 1; i <= 4; ++i) {
        names.push_back("granpaStartPos" + std::to_string(i));
        names.push_back("KrollaStartPos" + std::to_string(i));
        names.push_back("GrandpaStartPos" + std::to_string(i));
    }
    auto counts = nameCounts(*world_);
    for (const auto& n : names) {
        // Indexing adds a missing name with count 0, so an absent place fails as 0 and a doubled
        // one as 2.
        EXPECT_EQ(counts[n], 1) << n;
        EXPECT_NE(world_->find(n), nullptr) << n;
    }
}

TEST_F(LevelScene, drawers_cupboards_and_wardrobes_reset_each_day_have_their_closing_clips) {
    struct Piece {
        // Root name, name of the moving child, its closing clip and the tag it wears when the
        // level is loaded.
        std::string name, leaf, clip, tag;
    };
    std::vector<Piece> pieces;
    for (int i = 1; i <= 15; ++i) {
        // The drawers fall into four kinds by number: 1 to 3, 4 and 5, 6 to 11, and 12 to 15.
        // Number 4, for example, gets "lodaHallIn" here and "drawerHallInne" below. Both choices
        // use the same limits and must be changed together.
        const char* clip = i <= 3 ? "litenLodaIn" : i <= 5 ? "lodaHallIn" : i <= 11 ? "lodaIn" : "lodaOldIn";
        const char* tag = i <= 3    ? "drawerLitenInne"
                          : i <= 5  ? "drawerHallInne"
                          : i <= 11 ? "drawerInne"
                                    : "lodaoldinne";
        pieces.push_back({"loda" + std::to_string(i), "Drawer", clip, tag});
    }
    for (int i = 1; i <= 11; ++i) {
        // closetDoor9 closes with the wardrobe clip and is listed with the wardrobes below. Number
        // 11 is the only one here with the R clip and tag.
        if (i == 9) continue;
        pieces.push_back({"closetDoor" + std::to_string(i), "Door", i == 11 ? "luckaRclose" : "luckaLclose",
                          i == 11 ? "luckarclosed" : "luckalclosed"});
    }
    for (const char* n : {"garderob1", "garderob2", "closetDoor9"})
        pieces.push_back({n, "Door", "closeGardedoor", "gardeclosed"});
    for (int i = 1; i <= 12; ++i)
        pieces.push_back({"door" + std::to_string(i), "Door", "HouseDoorClose", "innerdoorclosed"});
    // The cellar doors share the house door's clip but start locked, and the leaf of the first has
    // a name of its own.
    pieces.push_back({"cellardoor1", "CellarDoor", "HouseDoorClose", "innerdoorlocked"});
    pieces.push_back({"cellardoor2", "Door", "HouseDoorClose", "innerdoorlocked"});
    auto counts = nameCounts(*world_);
    for (const auto& p : pieces) {
        EXPECT_EQ(counts[p.name], 1) << p.name;
        GameObject* root = world_->find(p.name);
        // ASSERT, because the next line follows the pointer; a missing piece therefore ends the
        // test and the pieces after it are not checked.
        ASSERT_NE(root, nullptr) << p.name;
        Transform* leaf = root->transform().find(p.leaf);
        ASSERT_NE(leaf, nullptr) << p.name;
        EXPECT_EQ(leaf->gameObject().tag(), p.tag) << p.name;
        auto* player = leaf->gameObject().getComponent<anim::Animation>();
        ASSERT_NE(player, nullptr) << p.name;
        // Asks only whether the Animation knows the clip; nothing is played, so the shared world
        // stays as it was.
        EXPECT_NE(player->state(p.clip), nullptr) << p.name << " has no clip " << p.clip;
    }
}

TEST_F(LevelScene, room_floors_carry_a_ground_tag_with_a_footstep_sound) {
    int floors = 0;
    forEachObject(*world_, [&](GameObject& o) {
        Transform* parent = o.transform().parent();
        // A room floor sits exactly two levels below "Rooms", as in Rooms/SomeRoom/Floor2. rfind
        // with position 0 tests for a prefix: it can match only at the very start of the name.
        bool isRoomFloor = parent && parent->parent() && parent->parent()->gameObject().name() == "Rooms" &&
                           o.name().rfind("Floor", 0) == 0;
        if (!isRoomFloor) return;
        ++floors;
        EXPECT_TRUE(fivedays::stepSurface(o.tag())) << o.path() << " is tagged '" << o.tag() << "'";
    });
    // Guards against a check that passes because nothing matched: if the hierarchy or the names
    // changed, the loop above would find no floors and complain about none.
    EXPECT_GT(floors, 30);
    ASSERT_NE(world_->find("ResetFloor"), nullptr);
    EXPECT_EQ(world_->find("ResetFloor")->tag(), "resetfloor");
    EXPECT_EQ(world_->find("VallgravWater")->tag(), "vallgrav");
}

TEST_F(LevelScene, every_tagged_ground_of_the_level_has_a_footstep_sound) {
    // A ground is a slab one stands on: a level, broad and thin solid box (walls are tall, door
    // leaves and drawers narrow). Not grounds: "walls", also on tops of furniture nobody climbs,
    // and "resetfloor", the net under the world that ends a fall.
    const std::set<std::string> notGround = {"", "Untagged", "walls", "resetfloor"};
    std::map<std::string, std::string> grounds;  // tag -> one object that carries it
    forEachObject(*world_, [&](GameObject& o) {
        auto* box = o.getComponent<physics::BoxCollider>();
        if (!box || box->isTrigger || notGround.count(o.tag())) return;
        // The size of the box in the world, scaled axis by axis; the limits below apply to this
        // and not to the size stored in the collider.
        const Vec3 size = box->size * o.transform().lossyScale();
        // An upward axis of more than 0.99 allows a tilt of about 8 degrees, so nearly flat ground
        // still counts.
        const bool level = o.transform().up().y > 0.99f;
        // A slab of 4 x 0.2 x 3 passes; a leaf 0.1 deep fails on its depth. emplace() keeps the
        // first object found for a tag, which is enough to name an example in the message.
        if (level && size.x >= 2 && size.z >= 2 && size.y <= 1) grounds.emplace(o.tag(), o.path());
    });
    for (const auto& [tag, example] : grounds)
        EXPECT_TRUE(fivedays::stepSurface(tag)) << "'" << tag << "' (on " << example << ") has no footstep sound";
    // These tags must have been found. Otherwise a filter that is too strict would leave the map
    // short and the loop above would pass without testing them.
    for (const char* tag : {"floor", "golv", "golvVind", "grus", "tak", "vallgrav", "balkong", "concrete", "matta"})
        EXPECT_TRUE(grounds.count(tag)) << "no ground tagged '" << tag << "' was found";
}

// Runs the generator in its check mode and relies on its exit status: 0 means the level matches.
// It needs python3 on the path; without it the command fails and so does the test.
TEST(LevelGenerator, the_committed_level_is_what_the_plan_generates) {
    std::string cmd = std::string("python3 ") + FIVEDAYS_DEFAULT_ASSETS + "/../tools/make_level.py --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/make_level.py and commit the result";
}
