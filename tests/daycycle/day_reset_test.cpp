// The daily reset of the house and the return of knocked-out enemies, in the game scene.
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>
#include <set>
#include <string>
#include <vector>

#include "daycycle/krollarestartreal.hpp"
#include "daycycle/resetday.hpp"
#include "interaction/timeddoors.hpp"
#include "platform/animation/animation.hpp"
#include "scene_fixture.hpp"
#include "settings/keys.hpp"

using namespace fivedays;
using platform::Vec3;

namespace {

// The members of the door family that are the house's doors, drawers, wardrobes and cupboards:
// every one the reset has to close, found by kind rather than listed.
bool isHouseFurniture(const TimedDoor& door) {
    // A cast to a kind the door does not have gives null, so members of the family outside this
    // list fall through to false.
    return dynamic_cast<const OpenCloseDoors*>(&door) || dynamic_cast<const OpenCloseLoda1*>(&door) ||
           dynamic_cast<const OpenCloseLoda2*>(&door) || dynamic_cast<const OpenCloseLoda3*>(&door) ||
           dynamic_cast<const OpenCloseLoda4*>(&door) || dynamic_cast<const openCloseLuckaL*>(&door) ||
           dynamic_cast<const openCloseLuckaR*>(&door) || dynamic_cast<const openCloseCabinetdoor*>(&door);
}

// Walks the tree depth first and adds to the list without clearing it, so the trees of several
// roots can be gathered into one.
void collect(platform::Transform& t, std::vector<TimedDoor*>& out) {
    for (TimedDoor* door : t.gameObject().getComponents<TimedDoor>())
        if (isHouseFurniture(*door)) out.push_back(door);
    for (platform::Transform* child : t.children()) collect(*child, out);
}

class DayReset : public fixtures::GameScene {
protected:
    // The intro setting is stored before the load, and 17 s carry the scene past the opening of
    // day 1.
    void SetUp() override {
        store.setInt(keys::introOnOff, 1);
        load();
        runFor(17);
    }
    std::vector<TimedDoor*> houseFurniture() const {
        std::vector<TimedDoor*> out;
        for (platform::GameObject* root : world->roots()) collect(root->transform(), out);
        return out;
    }
    krollaRestartReal& krollaBack() const { return component<krollaRestartReal>("GameController"); }
};

}  // namespace

TEST_F(DayReset, every_door_drawer_wardrobe_and_cupboard_of_the_house_closes_and_the_cellar_locks_again) {
    std::vector<TimedDoor*> furniture = houseFurniture();
    // Guards the loops below: if the search found nothing, they would all pass without having
    // checked a door.
    ASSERT_GE(furniture.size(), 45u);
    for (TimedDoor* door : furniture)
        door->gameObject().require<platform::anim::Animation>().play(door->kind().openClip);
    runFor(1.5f);
    // Makes sure the clips really opened the doors; otherwise finding them closed after the reset
    // would prove nothing.
    for (TimedDoor* door : furniture) ASSERT_TRUE(door->DoorOpen) << door->gameObject().path();
    platform::GameObject& untouchedLock = at("Level/House/Cellar/Doors/SecurityDoor/lockpickCollider2");
    // Switched off like the other two but expected to stay off, which shows that the reset names
    // its locks instead of switching on all it finds.
    untouchedLock.setActive(false);
    for (const char* lock : {"Level/House/Cellar/Doors/cellardoor1/lockpickCollider1",
                             "Level/House/Cellar/Doors/cellardoor2/lockpickCollider3"})
        at(lock).setActive(false);

    component<resetDay>("GameController").resetDays();
    runFor(1);
    const std::set<std::string> cellar = {"Level/House/Cellar/Doors/cellardoor1/CellarDoor",
                                          "Level/House/Cellar/Doors/cellardoor2/Door"};
    // After one second all the doors are shut and carry the ordinary closed tag of their kind, the
    // two cellar doors included.
    for (TimedDoor* door : furniture) {
        SCOPED_TRACE(door->gameObject().path());
        EXPECT_FALSE(door->DoorOpen);
        EXPECT_EQ(door->gameObject().tag(), door->kind().closedTag);
    }
    // The cellar doors are locked in a later step, so their tag is looked at 2.1 s after the
    // reset. Checked here, the loop above would find the locked tag on them and fail.
    runFor(1.1f);
    for (const std::string& door : cellar) EXPECT_EQ(at(door).tag(), "innerdoorlocked") << door;
    EXPECT_TRUE(active("Level/House/Cellar/Doors/cellardoor1/lockpickCollider1"));
    EXPECT_TRUE(active("Level/House/Cellar/Doors/cellardoor2/lockpickCollider3"));
    EXPECT_FALSE(untouchedLock.activeSelf()) << "the security door's lock is not the reset's";
}

TEST_F(DayReset, a_shot_enemy_returns_after_a_delay_that_shrinks_with_the_difficulty) {
    struct Case {
        int difficulty;
        float ragdoll, delay;
    };
    // The scene's ragdoll time is 20 s; Extreme shortens it to 15. Practice keeps the delay the
    // component has (0 here: the return follows the ragdoll time at once).
    const Case cases[] = {{0, 20, 120}, {1, 20, 60}, {2, 20, 30}, {3, 15, 15}, {4, 20, 0}};
    // The time measured is the ragdoll time plus the delay: 140, 80, 50, 30 and 20 s from
    // difficulty 0 to 4. The limit of 200 s in the loop lies above them all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        store.setInt(keys::DifficultyData, c.difficulty);
        load();
        // One frame lets the scene start before the flag is raised.
        frames(1);
        auto& back = krollaBack();
        back.krollaRagdollSpawn = true;
        at("KrollaParent").setActive(false);  // she lies as a ragdoll
        double shot = now();
        while (!back.haveFinishedSpawn && now() - shot < 200) frames(1);
        EXPECT_NEAR(now() - shot, c.ragdoll + c.delay, 0.05);
        EXPECT_TRUE(active("KrollaParent"));
        // The return leaves its timer armed again, so a later knock-out does not begin with the
        // one that has just run down.
        EXPECT_EQ(back.timerCount, krollaRestartReal::kArmedReturnDelay);
    }
}

TEST_F(DayReset, a_return_picks_its_place_by_the_players_floor_and_stays_put_without_one) {
    auto& back = krollaBack();
    // A draw and the place it gives on each floor. The draw is passed in by the test, so no chance
    // is involved.
    struct Row {
        int number;
        std::vector<const char*> byFloor;  // cellar, first, second, third
    };
    // For example, draw 2 with the player on the second floor gives KrollaStartPos3, and on the
    // third floor KrollaStartPos4.
    const Row rows[] = {{1, {"KrollaStartPos1", "KrollaStartPos1", "KrollaStartPos1", "KrollaStartPos2"}},
                        {2, {"KrollaStartPos2", "KrollaStartPos2", "KrollaStartPos3", "KrollaStartPos4"}},
                        {3, {"KrollaStartPos3", "KrollaStartPos1", "KrollaStartPos4", "KrollaStartPos2"}},
                        {4, {"KrollaStartPos2", "KrollaStartPos2", "KrollaStartPos4", "KrollaStartPos4"}}};
    bool* floors[] = {&back.playerOnCellarFloor, &back.playerOnFirstFloor, &back.playerOnSecondFloor,
                      &back.playerOnThirdFloor};
    for (const Row& row : rows)
        for (size_t floor = 0; floor < 4; ++floor) {
            // All flags go down first, so exactly one floor is set in each of the 16 combinations.
            for (bool* f : floors) *f = false;
            *floors[floor] = true;
            EXPECT_EQ(back.returnPlace(row.number), &at(std::string("Level/Places/") + row.byFloor[floor]).transform())
                << "draw " << row.number << ", floor " << floor;
        }
    // Lower floors win when two flags are set.
    back.playerOnSecondFloor = back.playerOnCellarFloor = true;
    // Draw 3 tells the two floors apart: the cellar gives KrollaStartPos3 and the second floor
    // KrollaStartPos4. Draw 1 would give the same place for both.
    EXPECT_EQ(back.returnPlace(3), &at("Level/Places/KrollaStartPos3").transform());

    // Without a floor no place can be picked, so where she stands now is noted to be compared
    // after her return.
    for (bool* f : floors) *f = false;
    Vec3 where = at("KrollaParent").transform().position();
    back.playerDead = true;  // the player's death brings her back at once
    frames(1);
    EXPECT_TRUE(back.haveFinishedSpawn);
    // No floor: she comes back where she stood (and walks on from there).
    EXPECT_LT(glm::distance(at("KrollaParent").transform().position(), where), 0.1f);
}

TEST_F(DayReset, a_stun_ends_by_the_difficulty_and_never_in_practice) {
    // Difficulty and the seconds a stun lasts. Practice is left out, as its stun has no end to
    // measure, and is tried on its own below.
    const std::pair<int, float> stuns[] = {{0, 60}, {1, 25}, {2, 10}, {3, 5}};
    for (auto [difficulty, seconds] : stuns) {
        SCOPED_TRACE(difficulty);
        store.setInt(keys::DifficultyData, difficulty);
        load();
        frames(1);
        auto& back = krollaBack();
        back.KrollaIsStunned = true;
        double from = now();
        while (back.KrollaIsStunned && now() - from < 100) frames(1);
        EXPECT_NEAR(now() - from, seconds, 0.05);
        // The stars have to go out together with the stun, not just the flag.
        EXPECT_FALSE(active("KrollaParent/StarsStunned"));
    }
    store.setInt(keys::DifficultyData, 4);
    load();
    krollaBack().KrollaIsStunned = true;
    // Twice the longest stun of the other difficulties, which is 60 s, so a stun that merely
    // lasted longer in Practice would most likely have shown its end.
    runFor(120);
    EXPECT_TRUE(krollaBack().KrollaIsStunned);
    EXPECT_TRUE(active("KrollaParent/StarsStunned"));
}
