// The game scene's level: the places other parts find by name, the ground tags, the generator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/scene/world.hpp"

using namespace platform;

namespace {

World::Options sceneOptions() {
    World::Options o;
    o.assetRoot = FIVEDAYS_DEFAULT_ASSETS;
    return o;
}

void forEachObject(World& world, const std::function<void(GameObject&)>& fn) {
    std::function<void(Transform&)> walk = [&](Transform& t) {
        fn(t.gameObject());
        for (Transform* c : t.children()) walk(*c);
    };
    for (GameObject* root : world.roots()) walk(root->transform());
}

std::map<std::string, int> nameCounts(World& world) {
    std::map<std::string, int> counts;
    forEachObject(world, [&](GameObject& o) { ++counts[o.name()]; });
    return counts;
}

class LevelScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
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
    std::vector<std::string> names = {"PlayerSpawnPosition_1", "PlayerStartPos", "playerResetPos",
                                      "KrollaStartPos", "GranpaStartPos", "monsterStartPos1",
                                      "ObjectResetPoint", "ObjectSpawnpointVallgrav", "robotStartPos",
                                      "BedCam1", "BedCam2", "BedCam3", "BedCam3_2", "GranpaSoffa",
                                      "PlayerIsOnCellarFloor", "PlayerIsOnFirstFloor", "PlayerIsOnSecondFloor",
                                      "PlayerIsOnThirdFloor", "PlayerIsOnFourthFloor", "Subway_Train",
                                      "Subway_Station", "Subway_TicketRoomWindow", "Subway_TicketAutomat",
                                      "Subway1_DoorL", "Subway1_DoorR", "Subway2_DoorL", "Subway2_DoorR",
                                      "Grind", "GrindLock", "Brygga", "BrickWall", "CellarDoor",
                                      "ShedDoorHolder", "MathissPlatform"};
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
        EXPECT_EQ(counts[n], 1) << n;
        EXPECT_NE(world_->find(n), nullptr) << n;
    }
}

TEST_F(LevelScene, the_furniture_reset_each_day_is_there_with_its_closed_tags) {
    std::map<std::string, std::string> doors = {{"Level/House/Cellar/Doors/cellardoor1/CellarDoor", "innerdoorlocked"},
                                                {"Level/House/Cellar/Doors/cellardoor2/Door", "innerdoorlocked"}};
    for (int i = 1; i <= 12; ++i) {
        const char* floor = i <= 5 ? "Floor1" : i <= 8 ? "Floor2" : "Floor3";
        doors[std::string("Level/House/") + floor + "/Doors/door" + std::to_string(i) + "/Door"] = "innerdoorclosed";
    }
    for (const auto& [path, tag] : doors) {
        GameObject* door = world_->find(path);
        ASSERT_NE(door, nullptr) << path;
        EXPECT_EQ(door->tag(), tag) << path;
    }
}

TEST_F(LevelScene, walkable_surfaces_carry_a_ground_tag_the_parts_read) {
    const std::set<std::string> ground = {"floor", "golv", "golvVind", "grus", "tak", "vallgrav", "balkong",
                                          "matta", "concrete", "mathiss"};
    int floors = 0;
    forEachObject(*world_, [&](GameObject& o) {
        Transform* parent = o.transform().parent();
        bool isRoomFloor = parent && parent->parent() && parent->parent()->gameObject().name() == "Rooms";
        if (!isRoomFloor) return;
        ++floors;
        EXPECT_TRUE(ground.count(o.tag())) << o.path() << " is tagged '" << o.tag() << "'";
    });
    EXPECT_GT(floors, 30);
    ASSERT_NE(world_->find("ResetFloor"), nullptr);
    EXPECT_EQ(world_->find("ResetFloor")->tag(), "resetfloor");
    EXPECT_EQ(world_->find("VallgravWater")->tag(), "vallgrav");
}

TEST(LevelGenerator, the_committed_level_is_what_the_plan_generates) {
    std::string cmd = std::string("python3 ") + FIVEDAYS_DEFAULT_ASSETS + "/../tools/make_level.py --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/make_level.py and commit the result";
}
