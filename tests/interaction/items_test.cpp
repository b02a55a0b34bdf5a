// Held items, pick-ups, drops and hints in the game scene.
#include "interaction/items.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "enemies/ticketrobotscript.hpp"
#include "interaction/disabletext.hpp"
#include "interaction/inventorysystem.hpp"
#include "interaction/lockpickdoor.hpp"
#include "interaction/pedistalscontroller.hpp"
#include "interaction/pickupsystem.hpp"
#include "interaction/randomplaces.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/field_codec.hpp"
#include "platform/scene/world.hpp"
#include "player/fpscontrollernew.hpp"
#include "tests/support/scene_with_bot.hpp"
#include "tests/support/scratch_assets.hpp"
#include "weapons/checkshotgun.hpp"
#include "weapons/checkslingshot.hpp"

using namespace fivedays;
using platform::GameObject;
using platform::Vec3;

namespace {

// Checks the item rules by bringing the things to the player: he stays in one room while inView()
// sets an item in his look ray and take() presses the button for it. From there the press passes
// through PickUpSystem, which offers and takes, to InventorySystem, which holds the hand flags and
// makes the dropped copies, and to the counters for stones and shells. Some tests set flags or
// counters directly to reach a state quickly. The last two tests leave the running game aside and
// check the generated assets and the scene loader's error messages.
class ItemsInScene : public fixtures::SceneWithBot {
protected:
    // Unset before the first inView(), and its object may have been taken out of the world since,
    // so each use tests it first.
    platform::Handle<GameObject> lastInView_;

    // He stands in the start room looking north, level, at the wall with the door 6 units away.
    void SetUp() override {
        play(7);
        placePlayer({-15, -6, -12});
        // The target is worked out from the eye, so the player has to be placed first. Adding only
        // to z keeps the target at eye height, which makes the look level.
        ASSERT_TRUE(bot->lookAtPoint(eye().position() + Vec3(0, 0, 10)));
    }

    const platform::Transform& eye() const {
        return at("Player/CameraPivot/CameraShakeAnim/Main Camera/SeeRay").transform();
    }
    PickUpSystem& pickUps() const { return component<PickUpSystem>("PickUpHolder"); }
    InventorySystem& inventory() const { return component<InventorySystem>("GameController"); }
    CheckSlingshot& slingshot() const { return component<CheckSlingshot>("GameController"); }
    checkShotgun& shotgun() const { return component<checkShotgun>("GameController"); }
    using SceneWithBot::shown;
    // A second overload for handles. The using-declaration above keeps the base class's
    // shown(path) visible, which this one would otherwise hide. The handle is followed without a
    // test, so it must be set.
    bool shown(const platform::Handle<GameObject>& object) const { return object->activeInHierarchy(); }
    bool exists(const std::string& name) const { return world->find(name) != nullptr; }

    // Puts the thing two units ahead of the eye, where the look ray meets it (and moves what was
    // there before out of the way). A body is held still there for the physics step that takes it.
    GameObject& inView(const std::string& path) {
        // Done before the new thing is placed: when the same path is asked for twice, it goes down
        // here and comes back up below. In the other order it would end up 100 units under the
        // world's origin.
        if (lastInView_) lastInView_->transform().setPosition({0, -100, 0});
        GameObject& thing = at(path);
        thing.setActive(true);
        thing.transform().setPosition(eye().position() + eye().forward() * 2.0f);
        // A thing that has been falling keeps its speed when it is moved, and would drop out of
        // the ray during the frames that follow.
        if (auto* body = thing.getComponent<platform::physics::Rigidbody>()) body->velocity = Vec3(0);
        // Gives the look ray time to meet the thing at its new place, so that the prompts are up
        // to date when the caller reads them.
        frames(2);
        lastInView_ = &thing;
        return thing;
    }
    // Looks at it and presses the pick-up button.
    void take(const std::string& path) {
        inView(path);
        // A failed ASSERT leaves only take(), not the test that called it; that test runs on and
        // its own checks fail after this one.
        ASSERT_TRUE(bot->pickUp()) << "the pick-up button shows for " << path;
    }
    // Nothing in reach: the view goes to the far wall of the room.
    void lookAway() {
        // He does not turn. With the thing out of the way, the same ray goes on to the wall.
        if (lastInView_) lastInView_->transform().setPosition({0, -100, 0});
        frames(2);
    }
};

const std::string kPrompts = "ItemCanvas/ItemPrompts/";
const std::string kHints = "ItemCanvas/ItemHints/";

TEST_F(ItemsInScene, looking_at_an_item_offers_it_and_pressing_takes_it_into_the_hand) {
    inView("Items/Floor1/Teddy");
    EXPECT_TRUE(shown("PlayerControls/PickUpButton"));
    EXPECT_TRUE(shown("PlayerControls/MittPrick"));
    EXPECT_TRUE(shown(kPrompts + "teddyText"));
    frames(30);
    // Thirty frames of looking without a press: the prompt alone must not lead to a pick-up.
    EXPECT_TRUE(exists("Teddy")) << "looking takes nothing";
    EXPECT_FALSE(inventory().handteddy);

    ASSERT_TRUE(bot->pickUp());
    EXPECT_TRUE(inventory().handteddy);
    EXPECT_TRUE(shown(inventory().teddyHand));
    EXPECT_TRUE(shown("ItemCanvas/DropButton"));
    EXPECT_FALSE(shown(kPrompts + "teddyText"));
    EXPECT_FALSE(shown("PlayerControls/MittPrick"));
    EXPECT_FALSE(exists("Teddy"));
    // A press left standing would take the next item as soon as it came into view.
    EXPECT_FALSE(pickUps().pickUp) << "the press is used up";
}

TEST_F(ItemsInScene, taking_an_item_while_holding_one_drops_the_first_at_the_drop_point_in_the_same_frame) {
    take("Items/Cellar/GateFuse");
    ASSERT_TRUE(inventory().handgatefuse);
    inView("Items/Floor1/Teddy");
    ASSERT_TRUE(bot->pickUp());  // one frame

    EXPECT_FALSE(inventory().handgatefuse);
    EXPECT_FALSE(shown(inventory().gatefuseHand));
    EXPECT_TRUE(inventory().handteddy);
    EXPECT_TRUE(shown(inventory().teddyHand));
    GameObject* dropped = world->find("GateFuse(Clone)");
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->tag(), "gatefuse");
    // The copy is made at the drop point and has had no time to fall, so this tight limit holds
    // only when the drop happened in the frame just played.
    EXPECT_LT(glm::distance(dropped->transform().position(), inventory().dropPoint->transform().position()), 1e-3f);
    // dropObject refers to the newest copy, which lets other tests reach it without knowing its
    // name.
    EXPECT_EQ(&inventory().dropObject->gameObject(), dropped);
}

TEST_F(ItemsInScene, the_lockpick_a_stone_a_shell_and_the_ticket_leave_the_item_in_hand_alone) {
    struct Case {
        const char* path;
        const char* held;  // what is in hand while it is taken
        std::function<bool()> counted;
    } cases[] = {
        {"Items/Cellar/Lockpick", "teddy",
         [&] {
             return component<LockpickDoor>("ItemFixtures/LockpickHolder").haveFoundLockpick &&
                    shown("ItemCanvas/LockpickImage");
         }},
        {"Items/Grounds/Stone1", "teddy", [&] { return slingshot().HowMuchStones == 1; }},
        {"Items/Floor3/Shell1", "shotgun", [&] { return shotgun().HowMuchAmmo == 1; }},
        {"Items/Station/Subway_TrainTicket", "teddy",
         [&] { return !component<TicketRobotScript>("SubwayRobotParent").noTicket && shown("ItemCanvas/TicketPick"); }},
    };
    // Set by hand so that the ticket's check cannot pass on a value that was there before the
    // ticket was taken.
    component<TicketRobotScript>("SubwayRobotParent").noTicket = true;
    take("Items/Floor1/Teddy");
    take("Items/Floor3/ShotgunBed");  // the teddy goes down, the shotgun is in hand
    for (const Case& c : cases) {
        // Fetches the item the case needs if the other one is in hand. The first case needs the
        // teddy, so Teddy(Clone) is taken and the shotgun falls as Shotgun(Clone); the stone keeps
        // the teddy; the shell swaps back to the gun, and the ticket to the teddy once more.
        if (std::string(c.held) == "teddy" && !inventory().handteddy) take("Teddy(Clone)");
        if (std::string(c.held) == "shotgun" && !inventory().handshotgun) take("Shotgun(Clone)");
        // Copied now, because the object can no longer be looked up by its path once it has been
        // taken.
        const std::string name = at(c.path).name();
        // Only the difference matters, so it makes no odds how many objects carry the tag. Had the
        // held item been dropped, its copy would add one.
        const int copies = static_cast<int>(world->findAllWithTag(c.held).size());
        take(c.path);
        EXPECT_TRUE(c.counted()) << name;
        EXPECT_FALSE(exists(name)) << name;
        EXPECT_TRUE(c.held == std::string("teddy") ? inventory().handteddy : inventory().handshotgun) << name;
        EXPECT_EQ(static_cast<int>(world->findAllWithTag(c.held).size()), copies) << name << ": nothing dropped";
    }
}

TEST_F(ItemsInScene, a_fourth_stone_a_third_shell_and_a_shell_without_the_shotgun_are_refused_with_their_hint) {
    struct Case {
        const char* path;
        std::function<void()> before;
        const char* hint;
        const char* prompt;
    } cases[] = {
        {"Items/Grounds/Stone4", [&] { slingshot().HowMuchStones = 3; }, "CantCarryMoreText", "stoneText"},
        {"Items/Floor3/Shell3", [&] { shotgun().HowMuchAmmo = 0; }, "needShotgunText", "ammoText"},
        {"Items/Floor3/Shell3",
         [&] {
             take("Items/Floor3/ShotgunBed");
             shotgun().HowMuchAmmo = 2;
         },
         "shotgunLoadedText", "ammoText"},
    };
    // The order of the cases counts: the shell without a gun has to come before the case that
    // takes the shotgun. Shell3 serves twice, which works because its first refusal leaves it in
    // the world.
    for (const Case& c : cases) {
        c.before();
        // Read after before() has set up the case, so the comparison below sees only what the
        // press changed.
        const float stones = slingshot().HowMuchStones, shells = shotgun().HowMuchAmmo;
        take(c.path);
        EXPECT_TRUE(exists(at(c.path).name())) << c.hint << ": the thing stays where it lies";
        EXPECT_TRUE(shown(kHints + c.hint));
        EXPECT_FALSE(shown(kPrompts + c.prompt));
        EXPECT_FALSE(shown("PlayerControls/MittPrick"));
        EXPECT_EQ(slingshot().HowMuchStones, stones);
        EXPECT_EQ(shotgun().HowMuchAmmo, shells);
    }
}

TEST_F(ItemsInScene, carrying_the_teddy_makes_both_old_enemies_know_it_until_it_is_dropped) {
    auto& krolla = component<EnemyAIKrolla>("KrollaParent");
    auto& granpa = component<EnemyAIGrandpa>("GranpaParent");
    take("Items/Floor1/Teddy");
    // Both enemies must know while it is carried, hence the and; after the drop neither may, hence
    // the negated or, which fails if a single flag stays set.
    EXPECT_TRUE(krolla.playerHaveTeddy && granpa.playerHaveTeddy);
    ASSERT_TRUE(bot->drop());
    EXPECT_FALSE(krolla.playerHaveTeddy || granpa.playerHaveTeddy);
    EXPECT_FALSE(shown("ItemCanvas/DropButton"));
    take("Teddy(Clone)");
    EXPECT_TRUE(krolla.playerHaveTeddy && granpa.playerHaveTeddy);
}

TEST_F(ItemsInScene, a_dropped_vase_spills_its_water_even_when_taken_again_at_once) {
    auto& pedestals = component<PedistalsController>("GameController");
    take("Items/Floor1/Vas");
    // Filled directly, while the vase is in hand, so that the drop has water to spill.
    pedestals.vas1Water = true;
    ASSERT_TRUE(bot->drop());
    EXPECT_FALSE(pedestals.vas1Water);
    take("Vas(Clone)");
    EXPECT_TRUE(inventory().handvas);
    // Checked again after the vase is back in hand: taking it up must not bring the water back.
    EXPECT_FALSE(pedestals.vas1Water);
}

TEST_F(ItemsInScene, nothing_is_offered_or_taken_while_the_player_is_taken_or_caught) {
    struct Case {
        const char* what;
        std::function<void(bool)> set;
    } cases[] = {
        {"taken", [&](bool on) { pickUps().playerTaken = on; }},
        {"caught", [&](bool on) { component<FPSControllerNEW>("Player").playerCaught = on; }},
    };
    for (const Case& c : cases) {
        inView("Items/Floor1/Teddy");
        ASSERT_TRUE(shown(kPrompts + "teddyText"));
        // The block comes first, then a waiting press, then an empty view. If the pick-up code
        // still ran, the prompt for the teddy would go and the press would be used up.
        c.set(true);
        pickUps().pickUp = true;
        lookAway();
        frames(5);
        EXPECT_TRUE(shown(kPrompts + "teddyText")) << c.what << ": the prompt stays as it is";
        EXPECT_TRUE(shown("PlayerControls/PickUpButton")) << c.what;
        EXPECT_TRUE(pickUps().pickUp) << c.what << ": the press waits";
        // The harder half: the item is in view and a press is waiting, and still nothing may be
        // taken.
        inView("Items/Floor1/Teddy");
        EXPECT_FALSE(inventory().handteddy) << c.what;
        // Both are cleared before another frame runs. A press left over would take the teddy as
        // soon as the next case puts it in view.
        c.set(false);
        pickUps().pickUp = false;
    }
}

TEST_F(ItemsInScene, looking_from_an_item_to_the_floor_clears_the_prompts_once) {
    inView("Items/Floor1/Teddy");
    ASSERT_TRUE(shown(kPrompts + "teddyText"));
    ASSERT_TRUE(bot->lookAtPoint(eye().position() + Vec3(0, -3, 1)));  // down past it, to the floor ("floor")
    EXPECT_FALSE(shown(kPrompts + "teddyText"));
    EXPECT_FALSE(shown("PlayerControls/PickUpButton"));
    EXPECT_FALSE(shown("PlayerControls/MittPrick"));
    // Marks the prompts as cleared. The prompt switched on next would vanish within the ten frames
    // if the clearing were repeated while he looks at the floor.
    EXPECT_TRUE(pickUps().textBort);

    at(kPrompts + "coinText").setActive(true);  // as another part of the game might
    frames(10);
    EXPECT_TRUE(shown(kPrompts + "coinText")) << "cleared once, not every frame";
}

TEST_F(ItemsInScene, two_hints_two_seconds_apart_vanish_together_three_seconds_after_the_second) {
    auto& hints = component<disableText>("GameController");
    at(kHints + "NeedFuseText").setActive(true);
    // The times, counted from here: the second hint comes at 2 s, both are still up at 4.9 s and
    // both are gone at 5.1 s. With a wait of its own the first would have gone at 3 s, so the
    // second newText() has to put off the end for both.
    hints.newText();
    runFor(2);
    at(kHints + "ItNotWorkText").setActive(true);
    hints.newText();
    runFor(2.9f);
    EXPECT_TRUE(shown(kHints + "NeedFuseText")) << "the first outlives its own 3 s";
    EXPECT_TRUE(shown(kHints + "ItNotWorkText"));
    runFor(0.2f);
    EXPECT_FALSE(shown(kHints + "NeedFuseText"));
    EXPECT_FALSE(shown(kHints + "ItNotWorkText"));
    EXPECT_FALSE(hints.textPickUpOn);
}

TEST_F(ItemsInScene, the_coconut_hint_comes_only_at_the_first_coconut) {
    const std::string message = "ItemCanvas/ItemMessages/somethingInsideCoconut";
    take("Items/Floor3/Coconut");
    // Counted from the pick-up, the message is absent at 0.9 s, visible at 1.1 s and gone again at
    // 4.1 s.
    runFor(0.9f);
    EXPECT_FALSE(shown(message));
    runFor(0.2f);
    EXPECT_TRUE(shown(message)) << "a second after the pick-up";
    runFor(3);
    EXPECT_FALSE(shown(message)) << "for 3 s";
    ASSERT_TRUE(bot->drop());
    take("Coconut(Clone)");
    // Two seconds fall inside the span in which the message stood the first time, so a repeat
    // would be seen here.
    runFor(2);
    EXPECT_FALSE(shown(message));
}

TEST_F(ItemsInScene, the_safe_opens_to_the_open_button_half_a_second_after_the_key_went_in) {
    inView("Items/Floor1/Teddy");  // the ray keeps the button and the ring up, frame after frame
    // Called directly, in place of using the key on the safe.
    inventory().safeUnlocked();
    // The wait ends when the door object is renamed, which is how the safe shows that it is open,
    // or after one second, so a door that never opens fails the test instead of hanging it.
    const double keyIn = now();
    while (inventory().safeDoor->name() == "Safedoor" && now() < keyIn + 1) frames(1);
    // Time is read between whole frames, so the change can be seen up to a frame late; one and a
    // half frames allow for that.
    EXPECT_NEAR(now() - keyIn, 0.5, 1.5 * kFrame);
    EXPECT_EQ(inventory().safeDoor->name(), "SafedoorUnlocked");
    EXPECT_FALSE(shown("PlayerControls/PickUpButton")) << "hidden in that frame";
    EXPECT_FALSE(shown("PlayerControls/MittPrick"));
}

// Every held item's drop template makes a copy that falls with its own body and that the pick-up
// chain recognises as the same item again.
TEST_F(ItemsInScene, every_held_item_drops_a_copy_that_is_picked_up_as_the_same_item) {
    for (const items::Held& item : items::heldItems()) {
        // Flag and hand model are set through the table's member pointers, which puts the item in
        // hand without a pick-up. CheckInventory() then drops it and clears both, so the next item
        // starts with empty hands.
        inventory().*item.flag = true;
        (inventory().*item.hand)->setActive(true);
        inventory().CheckInventory();
        EXPECT_FALSE(inventory().*item.flag) << item.flagName;
        EXPECT_FALSE(shown(inventory().*item.hand)) << item.flagName;
        ASSERT_TRUE(inventory().dropObject) << item.flagName;
        GameObject& copy = inventory().dropObject->gameObject();
        EXPECT_EQ(copy.name(), (inventory().*item.dropTemplate)->name() + "(Clone)");
        EXPECT_NE(copy.getComponent<platform::physics::Rigidbody>(), nullptr) << copy.name();
        EXPECT_NE(copy.getComponent<platform::physics::Collider>(), nullptr) << copy.name();
        // The first matching row is kept. A copy that also fits an earlier row would be taken as
        // that row's item, and the comparison with the table entry below catches it.
        const items::PickUpRow* row = nullptr;
        for (const items::PickUpRow& r : items::pickUpChain())
            if (!row && r.test(copy)) row = &r;
        ASSERT_NE(row, nullptr) << copy.name() << " with tag " << copy.tag();
        EXPECT_EQ(row->item, &item) << copy.name();
        // Each component has its own reference to the model. If they differed, a pick-up would
        // show one object and a drop would hide another.
        EXPECT_EQ((pickUps().*item.pickUpHand).get(), (inventory().*item.hand).get())
            << item.flagName << ": both components show the same hand model";
    }
}

TEST_F(ItemsInScene, a_dropped_item_falls_in_front_of_the_player_and_comes_to_rest) {
    take("Items/Cellar/GateFuse");
    // Taken before the drop, as the point from which the landing place is measured.
    const Vec3 feet = bot->feet();
    ASSERT_TRUE(bot->drop());
    bot->seconds(2);
    const GameObject* fuse = world->find("GateFuse(Clone)");
    ASSERT_NE(fuse, nullptr);
    const Vec3 at = fuse->transform().position();
    EXPECT_NEAR(at.y, -6, 0.5f) << "on the cellar floor";
    // North is +z, the way SetUp turned him, so the difference in z is the distance ahead.
    EXPECT_GT(at.z - feet.z, 0.8f) << "ahead of him (north)";
    // Both heights are set to 0, so the depth of the fall does not count toward the distance.
    EXPECT_LT(glm::distance(Vec3(at.x, 0, at.z), Vec3(feet.x, 0, feet.z)), 5.0f);
    EXPECT_LT(glm::length(fuse->getComponent<platform::physics::Rigidbody>()->velocity), 0.05f) << "at rest";
}

TEST_F(ItemsInScene, each_random_place_shows_exactly_the_copy_it_drew) {
    struct Family {
        const char* holder;
        int drawn;
        int places;
    } families[] = {
        {"RandomPlaces/RandomKeyPlace", component<RandomKeyPlace>("RandomPlaces/RandomKeyPlace").number, 3},
        {"RandomPlaces/RandomKofotPlace", component<RandomKofotPlace>("RandomPlaces/RandomKofotPlace").number, 3},
        {"RandomPlaces/RandomDunkPlace", component<RandomDunkPlace>("RandomPlaces/RandomDunkPlace").number, 4},
    };
    for (const Family& f : families) {
        // Without the range checks a draw of 0 would pass with every copy hidden, since no place
        // would be expected to show.
        ASSERT_GE(f.drawn, 1) << f.holder;
        ASSERT_LE(f.drawn, f.places) << f.holder;
        const auto& children = at(f.holder).transform().children();
        ASSERT_EQ(static_cast<int>(children.size()), f.places);
        // Draws count from 1 and children from 0: a draw of 2 among 3 places means that child 1 is
        // active and children 0 and 2 are not.
        for (int i = 0; i < f.places; ++i)
            EXPECT_EQ(children[static_cast<size_t>(i)]->gameObject().activeSelf(), i + 1 == f.drawn)
                << f.holder << " " << i + 1;
    }
}

// Items lie on something: a ray straight down from each one's middle meets a surface where the
// bottom of its box is (within a little), so none floats, nor sinks into a floor or a wall.
TEST_F(ItemsInScene, every_item_lies_on_a_surface) {
    auto& physics = world->system<platform::physics::PhysicsWorld>();
    // Both groups are two levels deep, an area or a random place and then its things, so the loops
    // collect grandchildren.
    std::vector<GameObject*> pickUpsInWorld;
    for (const char* group : {"Items", "RandomPlaces"})
        for (auto* area : at(group).transform().children())
            for (auto* thing : area->children()) pickUpsInWorld.push_back(&thing->gameObject());
    for (GameObject* thing : pickUpsInWorld) {
        if (thing->name() == "Subway_TrainTicket") continue;  // it comes out of the machine
        // Random places hide the copies that were not drawn; switching them on has each possible
        // place checked, whatever the draw.
        thing->setActive(true);
        const auto* box = thing->getComponent<platform::physics::BoxCollider>();
        ASSERT_NE(box, nullptr) << thing->path();
        const Vec3 middle = thing->transform().position();
        // A surface more than 2 units below is not met, and the item is then reported as floating.
        auto below = physics.raycast(middle, {0, -1, 0}, 2);
        ASSERT_TRUE(below) << thing->path() << " floats";
        // The distance from the object's origin down to the bottom of its box. With a height of
        // 0.4 and a centre 0.1 above the origin, the bottom lies 0.2 - 0.1 = 0.1 below, and the
        // ray should travel that far. The box is taken as upright and unscaled.
        EXPECT_NEAR(below->distance, box->size.y / 2 - box->center.y, 0.1f)
            << thing->path() << " on " << below->gameObject->path();
    }
}

TEST(ItemsGenerator, the_committed_scene_part_prefabs_and_sounds_are_what_the_generator_writes) {
    // Needs python3 on the machine and the tools folder beside the assets folder; an exit status
    // other than 0 fails the test.
    std::string cmd = std::string("python3 ") + FIVEDAYS_DEFAULT_ASSETS + "/../tools/make_items.py --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/make_items.py and commit the result";
}

// The scene checker names a drop template or a hand model the scene leaves unset, before anyone
// drops the item.
TEST(ItemsSceneCheck, an_unset_drop_template_or_hand_model_is_reported_with_file_object_and_field) {
    struct Case {
        const char* file;
        const char* object;
        const char* component;
        const char* field;
    } cases[] = {
        {"Scene.daycycle.json", "GameController", "InventorySystem", "newshotgun"},
        {"Scene.daycycle.json", "GameController", "InventorySystem", "teddyHand"},
        {"Scene.items.json", "PickUpHolder", "PickUpSystem", "electricSwitch"},
    };
    const std::filesystem::path real = FIVEDAYS_DEFAULT_ASSETS;
    for (const Case& c : cases) {
        // A new folder for each case, so that a field removed for one case is present again in the
        // next.
        support::ScratchAssets scratch("items-check");
        // Everything but the scenes is linked instead of copied. The scenes folder is left out
        // because its files are written anew below, and writing through a link would change the
        // real assets.
        for (const auto& entry : std::filesystem::directory_iterator(real))
            if (entry.path().filename() != "scenes")
                std::filesystem::create_symlink(entry.path(), scratch.root() / entry.path().filename());
        for (const auto& entry : std::filesystem::directory_iterator(real / "scenes")) {
            std::ifstream in(entry.path());
            nlohmann::json doc = nlohmann::json::parse(in);
            // Only the named file loses a field; the others are written out with the same content,
            // so the missing field is the one difference the loader can complain about.
            if (entry.path().filename() == c.file)
                for (auto& object : doc["objects"])
                    if (object["name"] == c.object)
                        for (auto& component : object["components"])
                            if (component["type"] == c.component) component.erase(c.field);
            scratch.write("scenes/" + entry.path().filename().string(), doc.dump());
        }
        platform::World world({scratch.root(), nullptr, 1});
        // Stays empty if the scene loads, and then all three searches below fail. A case whose
        // names match nothing in the scene is caught the same way.
        std::string error;
        try {
            world.loadSceneNow("Scene");
        } catch (const platform::SceneError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.object), std::string::npos) << error;
        // The quotes belong to the search, so a longer field name that merely contains this one
        // does not count.
        EXPECT_NE(error.find(std::string("'") + c.field + "'"), std::string::npos) << error;
    }
}

}  // namespace
