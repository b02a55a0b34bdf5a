// The noise makers: each member's surfaces, once-only rule, the enemy and flags it tells and the
// marker it leaves; the two marker protocols with their replacement rules; the closing steps and
// the contacts that make no noise for the enemies.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "enemies/hearmarkers.hpp"
#include "enemies/noisemakers.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "settings/keys.hpp"

using namespace platform;
namespace hearing = fivedays::hearing;

namespace {

// run() turns seconds into whole frames of this length, so 1.5 s is 90 frames and the times below
// are good to about one frame.
constexpr float kFrame = 1.0f / 60;
constexpr unsigned kAll = hearing::AllFlags;
// Masks for members that leave one field alone. A cleared bit is still checked: with kNoWatchdog,
// expectHeard demands that resetSafeTimer keeps the true that forget() gave it.
constexpr unsigned kNoWatchdog = kAll & ~hearing::ResetSafeTimer;
constexpr unsigned kNoSearching = kAll & ~hearing::Searching;

// Which enemy a noise should reach. expectTold also checks the one left out, whose fields must all
// be untouched.
enum class Tells { OldWoman, OldMan, Both };

// Both old enemies, the three marker templates, floors of every kind side by side, and a thing to
// drop with its noise volume ("FallNoise") carrying the member.
struct Stage {
    // Members are initialised in the order they are declared, so world must stay above the two
    // enemies, which are created in it, and above the maps the constructor fills.
    World world;
    fivedays::EnemyAIKrolla& krolla = world.createObject("KrollaParent").addComponent<fivedays::EnemyAIKrolla>();
    fivedays::EnemyAIGrandpa& granpa = world.createObject("GranpaParent").addComponent<fivedays::EnemyAIGrandpa>();
    std::vector<std::string> surfaces;
    // Keyed by plain template name, without "(Clone)". thing() looks names up with at(), so a
    // misspelt template throws instead of giving the member a null one.
    std::map<std::string, GameObject*> templates;

    Stage() {
        // 2205 samples at 22050 a second make a clip a tenth of a second long. The tests count how
        // often a clip was started, so its content does not matter.
        world.assets().add<audio::AudioClip>(
            "thud", audio::AudioClip::fromSamples("thud", 22050, 1, std::vector<float>(2205, 0.1f)));
        world.assets().add<audio::AudioClip>(
            "splash", audio::AudioClip::fromSamples("splash", 22050, 1, std::vector<float>(2205, 0.1f)));
        template_("TempNavObjects");
        template_("TempNavObjectsGranpa");
        // The tag has to be on the template for its copies to carry it: the tag protocol finds
        // markers by tag, whatever their names. The template itself is detached from the scene and
        // is not counted among the tagged objects.
        template_("KrollaGranpaHearObj").setTag("noiseobject");
        for (const char* p : {"ObjectResetPoint", "ObjectSpawnpointVallgrav"}) world.createObject(p);
        // The two points lie at opposite ends of z, 100 and -100, so a thing that was put back
        // shows by its z alone which of them it was sent to.
        world.find("ObjectResetPoint")->transform().setPosition({0, 50, 100});
        world.find("ObjectSpawnpointVallgrav")->transform().setPosition({0, 50, -100});
        // Comes last so that every Stage starts with the fields in their unheard state, and a test
        // can call expectTold without preparing anything.
        forget();
    }
    GameObject& template_(const char* name) { return *(templates[name] = &world.createDetached(name, nullptr, true)); }
    // Looks for the exact name, so a marker that has been renamed to "...(Clone)Old" no longer
    // turns up under its former name.
    GameObject* marker(const char* name) const { return world.find(name); }

    // A 4 x 4 slab with this tag, or a collider with this name, each at its own place; returns its centre.
    Vec3 surface(const std::string& tagOrName, bool byName = false) {
        // Slabs stand 10 apart and are 4 wide, which leaves a gap of 6: the first is at x 0, the
        // second at x 10. Asking for the same tag twice therefore gives two separate places to
        // land.
        const float x = 10.0f * static_cast<float>(surfaces.size());
        surfaces.push_back(tagOrName);
        GameObject& slab = world.createObject(byName ? tagOrName : "Slab " + tagOrName);
        if (!byName) slab.setTag(tagOrName);
        // The slab is 1 thick with its middle at y -0.5, so its top is at y 0 and the returned
        // point lies on the surface itself.
        slab.transform().setPosition({x, -0.5f, 0});
        slab.addComponent<physics::BoxCollider>().size = Vec3(4, 1, 4);
        return {x, 0, 0};
    }

    // The member on the noise volume of a falling box, with every field a member may want.
    fivedays::NoiseMaker& thing(const std::string& member, const Vec3& above, const char* marker = "TempNavObjects") {
        GameObject& body = world.createObject("Thing");
        // The body starts 1 above the given point, so that there is a real fall and the volume
        // enters the surface instead of starting inside it.
        body.transform().setPosition(above + Vec3(0, 1, 0));
        body.addComponent<physics::BoxCollider>().size = Vec3(0.4f);
        body.addComponent<physics::Rigidbody>();
        auto& voice = body.addComponent<audio::AudioSource>();
        voice.playOnAwake = false;
        voice.clip = sound("thud");
        GameObject& splash = world.createObject("Splash", &body.transform());
        auto& splashVoice = splash.addComponent<audio::AudioSource>();
        splashVoice.playOnAwake = false;
        splashVoice.clip = sound("splash");
        world.createObject("Trigger", &body.transform());
        world.createObject("Extra", &body.transform());
        GameObject& volume = world.createObject("FallNoise", &body.transform());
        volume.setActive(false);  // fields first, then it wakes and finds the enemies
        auto& trigger = volume.addComponent<physics::SphereCollider>();
        // The ball reaches 0.35 below the middle of the body and the 0.4 box only 0.2, so the
        // volume touches the floor while the box is still 0.15 above it, and stays in touch once
        // the box has come to rest.
        trigger.radius = 0.35f;
        trigger.isTrigger = true;
        // Makes the member from its registered component name, which lets one table drive all of
        // them. The cast to a reference throws std::bad_cast if the named component is not a
        // NoiseMaker.
        auto& m =
            dynamic_cast<fivedays::NoiseMaker&>(Registry::instance().addTo(volume, *Registry::instance().find(member)));
        m.spawnObject = templates.at(marker);
        m.ParentObject = &body;
        m.ObjectLjud = &voice;
        m.waterSplash = &splashVoice;
        m.clips = {sound("thud")};
        m.trigger = world.find("Thing/Trigger");
        m.extraCollider = world.find("Thing/Extra");
        // Both enemies are handed to every member, so a member that tells only one of them does so
        // by its own rule and not because the other is missing.
        m.Krolla = &krolla.gameObject();
        m.Granpa = &granpa.gameObject();
        volume.setActive(true);
        return m;
    }
    AssetRef<audio::AudioClip> sound(const std::string& name) {
        return {name, world.assets().get<audio::AudioClip>(name)};
    }
    // Sets up a second landing: raising the body by 1 takes its volume off the surface, and
    // clearing the velocity makes it fall from rest again.
    void lift(fivedays::NoiseMaker& m) {
        GameObject& body = *m.ParentObject;
        body.transform().setPosition(body.transform().position() + Vec3(0, 1, 0));
        body.require<physics::Rigidbody>().velocity = Vec3(0);
    }
    void run(float seconds) {
        // The added half rounds to the nearest frame. Without it, a quotient that comes out just
        // under a whole number would lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.frame(kFrame);
    }
    // The count runs over the whole life of the Stage and forget() does not clear it, so tests
    // compare totals: a second creak is expected as 2, not 1.
    int played(const char* clip) { return world.system<audio::AudioSystem>().timesPlayed(clip); }

    // Every flag the opposite of what a noise writes.
    void forget() {
        set(krolla);
        set(granpa);
    }
    // A template because the two enemies are different classes; it asks no more of them than these
    // five field names.
    template <class B>
    static void set(B& b) {
        b.krollaHearObject = false;
        b.startTimerSearch = b.KrollaSearching = b.resetSafeTimer = true;
        // A value other than 0, since 0 is what a noise writes. expectHeard compares with exactly
        // 5, so this number and the one there must change together.
        b.timerSearch = 5;
    }
    template <class B>
    static void expectHeard(const B& b, unsigned flags, const char* who) {
        // Each bit decides between two exact values: set means the field holds what a noise
        // writes, clear means it still holds what set() put there. Flags of 0 therefore state that
        // the enemy heard nothing at all, and a field written by mistake fails just as a missing
        // one does.
        SCOPED_TRACE(who);
        EXPECT_EQ(b.krollaHearObject, (flags & hearing::HearObject) != 0);
        EXPECT_EQ(b.startTimerSearch, (flags & hearing::StartTimerSearch) == 0);
        EXPECT_EQ(b.KrollaSearching, (flags & hearing::Searching) == 0);
        EXPECT_EQ(b.resetSafeTimer, (flags & hearing::ResetSafeTimer) == 0);
        EXPECT_EQ(b.timerSearch, (flags & hearing::TimerSearch) ? 0.0f : 5.0f);
    }
    // Turns one expectation into two checks. With Tells::OldMan the old woman is checked against
    // 0, so a noise that reaches the wrong enemy fails here.
    void expectTold(Tells tells, unsigned flags) {
        expectHeard(krolla, tells != Tells::OldMan ? flags : 0, "old woman");
        expectHeard(granpa, tells != Tells::OldWoman ? flags : 0, "old man");
    }
};

// The template each member copies (as the scene gives it).
const char* templateOf(const std::string& marker) {
    // Any name other than the two compared here falls through to TempNavObjects, so a new kind of
    // marker needs its own branch or its member will be given the wrong template.
    return marker == "KrollaGranpaHearObj(Clone)"    ? "KrollaGranpaHearObj"
           : marker == "TempNavObjectsGranpa(Clone)" ? "TempNavObjectsGranpa"
                                                     : "TempNavObjects";
}

enum class Again { Repeats, OnceOnly, NotAgain };  // a second landing: a new noise, none, not reachable

// One row per member, read by the three table tests: the landing that is heard, the landing that
// is not, and the second landing.
struct Member {
    const char* component;
    const char* fires;    // a surface it makes its noise on
    const char* ignores;  // one it does not
    Tells tells;
    unsigned flags;
    // The name of the copy as it appears in the scene, with "(Clone)"; templateOf() leads back
    // from it to the template.
    const char* marker;
    Again again;
};

// The surfaces belong to the row, not to the table: "floor" sets off objectFallFloor and leaves
// kartongTrigger quiet, while "golv" does the reverse. Check both columns when adding a member.
const Member kMembers[] = {
    {"noiceObjectKrollaGranpa", "grus", "golv", Tells::Both, kAll, "KrollaGranpaHearObj(Clone)", Again::NotAgain},
    {"HandObjectFallsOnes", "floor", "golv", Tells::Both, kAll, "KrollaGranpaHearObj(Clone)", Again::OnceOnly},
    {"shotgunNoiceObj", "grus", "golv", Tells::Both, kAll, "KrollaGranpaHearObj(Clone)", Again::OnceOnly},
    {"objectFallFloor", "floor", "golv", Tells::OldWoman, kAll, "TempNavObjects(Clone)", Again::Repeats},
    {"ObjectFallFloorMultiple", "golv", "floor", Tells::OldWoman, kNoWatchdog, "TempNavObjects(Clone)",
     Again::NotAgain},
    {"kartongTrigger", "golv", "floor", Tells::OldWoman, kAll, "TempNavObjects(Clone)", Again::NotAgain},
    {"babyCallKrolla", "balkong", "floor", Tells::OldWoman, kAll, "TempNavObjects(Clone)", Again::Repeats},
    {"MakeNoiceAndDestroys", "concrete", "floor", Tells::OldWoman, kNoSearching, "TempNavObjects(Clone)",
     Again::NotAgain},
    {"NoiceObjectGranpa", "golv", "floor", Tells::OldMan, kAll, "TempNavObjectsGranpa(Clone)", Again::Repeats},
    {"noiceObjectFalls", "balkong", "floor", Tells::OldWoman, kNoWatchdog, "TempNavObjects(Clone)", Again::NotAgain},
    {"ljusstakeFallFloar", "golv", "floor", Tells::OldWoman, kAll, "TempNavObjects(Clone)", Again::NotAgain},
    {"ObjectFallFloorDestroys", "golv", "floor", Tells::OldWoman, kNoWatchdog, "TempNavObjects(Clone)",
     Again::NotAgain},
    {"objectSoundAndDestroys", "golv", "floor", Tells::OldWoman, kAll, "TempNavObjects(Clone)", Again::Repeats},
    {"PlanksMakesSound", "golv", "floor", Tells::OldWoman, kAll, "TempNavObjects(Clone)", Again::Repeats},
    {"KartongMakeSound", "golv", "floor", Tells::OldWoman, kNoSearching, "TempNavObjects(Clone)", Again::Repeats},
    {"objectsFallFloorTavla", "golv", "floor", Tells::OldWoman, kAll, "TempNavObjects(Clone)", Again::NotAgain},
    {"arrowFalls", "golv", "floor", Tells::OldWoman, kNoWatchdog, "TempNavObjects(Clone)", Again::OnceOnly},
    {"HandObjectFalls", "mathiss", "golv", Tells::OldWoman, kAll, "KrollaGranpaHearObj(Clone)", Again::Repeats},
};

TEST(NoiseMakers, each_member_tells_its_enemy_its_flags_and_leaves_its_marker_where_it_lands_on_its_surfaces) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.component);
        // A new Stage for every row, so that no marker, flag or sound count of one member can pass
        // for that of the next.
        Stage s;
        const Vec3 heard = s.surface(m.fires);
        s.thing(m.component, heard, templateOf(m.marker));
        s.run(1.5f);
        s.expectTold(m.tells, m.flags);
        GameObject* marker = s.marker(m.marker);
        ASSERT_NE(marker, nullptr) << m.marker;
        // The distance includes height, so the marker may lie up to half a unit above the surface,
        // as the middle of the thing does when its volume touches.
        EXPECT_LT(glm::length(marker->transform().position() - heard), 0.5f) << "where it landed";
    }
}

// Silence here is meant for the enemies: neither is told and no marker is left. Whether the thing
// makes a sound is not checked, since some surfaces give a sound that nobody hears.
TEST(NoiseMakers, each_member_is_silent_for_the_enemies_on_other_surfaces) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.component);
        Stage s;
        s.thing(m.component, s.surface(m.ignores), templateOf(m.marker));
        s.run(1.5f);
        s.expectTold(m.tells, 0);
        EXPECT_EQ(s.marker(m.marker), nullptr);
    }
}

TEST(NoiseMakers, a_second_landing_makes_a_new_noise_unless_the_member_fires_once_only) {
    for (const Member& m : kMembers) {
        if (m.again == Again::NotAgain) continue;
        SCOPED_TRACE(m.component);
        Stage s;
        auto& noise = s.thing(m.component, s.surface(m.fires), templateOf(m.marker));
        s.run(1.5f);
        // Wipes the traces of the first landing. Without this the flags would still read as heard,
        // and a member that fires once only could not be told from one that repeats.
        s.forget();
        s.lift(noise);
        s.run(1.5f);
        s.expectTold(m.tells, m.again == Again::Repeats ? m.flags : 0);
    }
}

TEST(NoiseMakers, the_name_protocol_renames_the_current_marker_and_destroys_it_half_a_second_later) {
    Stage s;
    // The slabs lie at x 0 and x 10, so the position of the second marker proves it is a new one
    // and not the first under its old name.
    const Vec3 a = s.surface("floor"), b = s.surface("floor");
    s.thing("objectFallFloor", a);
    s.run(1.5f);
    GameObject* first = s.marker("TempNavObjects(Clone)");
    ASSERT_NE(first, nullptr);
    s.thing("objectFallFloor", b);
    // Long enough to land, short enough that the half second from landing to destruction is not
    // over, so the pointer to the first marker may still be read here.
    s.run(0.6f);  // it has landed
    EXPECT_EQ(first->name(), "TempNavObjects(Clone)Old") << "still there while it is replaced";
    GameObject* second = s.marker("TempNavObjects(Clone)");
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->transform().position().x, b.x, 0.5f);
    // 1.2 s after the second thing was let go. It landed within the first 0.6 s, so the replaced
    // marker was due to go by 1.1 s at the latest.
    s.run(0.6f);
    EXPECT_EQ(s.marker("TempNavObjects(Clone)Old"), nullptr);
    EXPECT_NE(s.marker("TempNavObjects(Clone)"), nullptr);
}

TEST(NoiseMakers, while_only_a_replaced_marker_is_left_the_variant_destroys_it_and_leaves_none_of_its_own) {
    struct Case {
        const char* member;
        // True for the members that clear away the leftover without placing a marker; the plain
        // protocol clears it and places its own.
        bool variant;
        int sounds;  // sounds made when landing then
    } cases[] = {{"objectFallFloor", false, 1},
                 {"PlanksMakesSound", true, 0},
                 {"arrowFalls", true, 0},
                 {"KartongMakeSound", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        Stage s;
        // A leftover with no current marker beside it, the state that separates the variant from
        // the plain protocol. It must be there before the thing lands.
        s.world.createObject("TempNavObjects(Clone)Old");
        const Vec3 at = s.surface(std::string(c.member) == "objectFallFloor" ? "floor" : "golv");
        s.thing(c.member, at);
        s.run(1.5f);
        EXPECT_EQ(s.marker("TempNavObjects(Clone)Old"), nullptr);
        EXPECT_EQ(s.marker("TempNavObjects(Clone)") != nullptr, !c.variant);
        EXPECT_EQ(s.played("thud"), c.sounds);
        EXPECT_TRUE(s.krolla.krollaHearObject) << "the flags are written all the same";
    }
}

TEST(NoiseMakers, the_tag_protocol_destroys_every_marker_before_it_places_its_own) {
    Stage s;
    // Two tagged objects with different names show that the tag alone decides what goes. Handles
    // are used because they turn false when their object is destroyed, where a plain pointer would
    // dangle.
    Handle<GameObject> old = &s.world.createObject("KrollaGranpaHearObj(Clone)");
    old->setTag("noiseobject");
    Handle<GameObject> rats = &s.world.createObject("ratNoise(Clone)");
    rats->setTag("noiseobject");
    s.thing("HandObjectFalls", s.surface("floor"), "KrollaGranpaHearObj");
    s.run(1.5f);
    EXPECT_FALSE(old);
    EXPECT_FALSE(rats);
    EXPECT_EQ(s.world.findAllWithTag("noiseobject").size(), 1u);
}

TEST(NoiseMakers, with_only_the_old_man_playing_the_falling_trap_still_sounds_and_leaves_a_marker_but_tells_nobody) {
    Stage s;
    // The setting holds back the telling and nothing else: the marker and the sound below are
    // still expected, and the old man is not told in place of the old woman.
    s.world.settings().setInt(fivedays::keys::krollagrampsboth, 2);
    s.thing("MakeNoiceAndDestroys", s.surface("golv"));
    s.run(1.5f);
    s.expectTold(Tells::OldWoman, 0);
    EXPECT_NE(s.marker("TempNavObjects(Clone)"), nullptr);
    EXPECT_EQ(s.played("thud"), 1);
}

TEST(NoiseMakers, the_creaking_board_creaks_once_in_ten_seconds_and_places_its_marker_at_once) {
    Stage s;
    GameObject& board = s.world.createObject("KnarrGolv");
    // Built while inactive so that the enemy, template and sound are in place before the board
    // wakes, as thing() does for its volume.
    board.setActive(false);
    auto& volume = board.addComponent<physics::BoxCollider>();
    volume.size = Vec3(2, 1, 2);
    volume.isTrigger = true;
    auto& creak = board.addComponent<audio::AudioSource>();
    creak.playOnAwake = false;
    creak.clip = s.sound("thud");
    auto& hear = board.addComponent<fivedays::KrollaHear>();
    hear.Krolla = &s.krolla.gameObject();
    hear.spawnObject = s.templates.at("KrollaGranpaHearObj");
    hear.ObjectLjud = &creak;
    board.setActive(true);
    // A marker from an earlier noise, which the creak has to remove: the count of 1 after the
    // first step would otherwise be 2.
    s.world.createObject("KrollaGranpaHearObj(Clone)").setTag("noiseobject");

    GameObject& player = s.world.createObject("Player");
    player.setTag("Player");
    // Kinematic, so the player does not fall and stays where the test puts him; there is no floor
    // in this Stage.
    player.addComponent<physics::Rigidbody>().isKinematic = true;
    player.addComponent<physics::BoxCollider>().size = Vec3(0.5f);
    // A full step on the board: six frames away at z 5, so that the old contact ends, then two
    // frames on it. The noise must come on entering, and the flags and marker must be there within
    // those two frames.
    auto step = [&] {
        player.transform().setPosition({0, 0, 5});
        s.run(0.1f);
        player.transform().setPosition({0, 0, 0});
        s.run(2 * kFrame);
    };
    step();
    EXPECT_TRUE(s.krolla.krollaHearObject);
    EXPECT_TRUE(hear.fired);
    EXPECT_EQ(s.world.findAllWithTag("noiseobject").size(), 1u) << "the old marker is gone, the new one made";
    s.forget();
    s.run(3);
    step();
    EXPECT_FALSE(s.krolla.krollaHearObject) << "a second step within 10 s";
    EXPECT_EQ(s.played("thud"), 1);
    // 3 s, a step of about 0.13 s and 7.5 s make some 10.6 s since the creak, just past the ten
    // seconds. The refused step in between must not have started the wait anew.
    s.run(7.5f);
    EXPECT_FALSE(hear.fired);
    step();
    EXPECT_TRUE(s.krolla.krollaHearObject);
    EXPECT_EQ(s.played("thud"), 2);
}

// All times here count from letting the thing go, so the short fall comes on top of each delay,
// and the waits leave room for it.
TEST(NoiseMakers, closing_steps_put_the_fallen_thing_to_rest_rename_it_and_destroy_what_they_should_in_time) {
    {
        SCOPED_TRACE("ObjectFallFloorMultiple");
        Stage s;
        auto& m = s.thing("ObjectFallFloorMultiple", s.surface("golv"));
        s.run(1.5f);
        EXPECT_FALSE(m.require<physics::SphereCollider>().enabled()) << "its own volume at once";
        EXPECT_TRUE(m.ParentObject->require<physics::BoxCollider>().enabled());
        s.run(4.5f);
        EXPECT_FALSE(m.ParentObject->require<physics::BoxCollider>().enabled());
        // Has to go together with switching off the box: a body that still obeyed gravity would
        // drop through the slab once it had no collider.
        EXPECT_TRUE(m.ParentObject->require<physics::Rigidbody>().isKinematic);
        EXPECT_EQ(m.ParentObject->name(), "Thing(Clone)");
    }
    {
        SCOPED_TRACE("kartongTrigger");
        Stage s;
        auto& m = s.thing("kartongTrigger", s.surface("golv"));
        s.run(6.5f);
        EXPECT_FALSE(m.extraCollider->activeSelf());
        EXPECT_EQ(m.ParentObject->name(), "Thing(Clone)");
    }
    {
        SCOPED_TRACE("MakeNoiceAndDestroys");
        Stage s;
        auto& m = s.thing("MakeNoiceAndDestroys", s.surface("golv"));
        s.run(1.5f);
        EXPECT_TRUE(m.ParentObject->require<physics::Rigidbody>().isKinematic);
        EXPECT_TRUE(m.trigger->activeSelf());
        s.run(5);
        EXPECT_FALSE(m.trigger->activeSelf());
    }
    {
        SCOPED_TRACE("ObjectFallFloorDestroys");
        Stage s;
        auto& m = s.thing("ObjectFallFloorDestroys", s.surface("golv"));
        // Taken while the body exists, because m sits on a child of it and dies with it. After the
        // second wait neither m nor its ParentObject may be touched.
        Handle<GameObject> body = m.ParentObject;
        s.run(4.5f);
        EXPECT_EQ(body->name(), "Thing(Clone)");
        s.run(10);
        EXPECT_FALSE(body);
    }
    {
        SCOPED_TRACE("objectsFallFloorTavla renames once");
        Stage s;
        auto& m = s.thing("objectsFallFloorTavla", s.surface("golv"));
        s.run(7);
        EXPECT_EQ(m.ParentObject->name(), "Thing(Clone)");
        // Calls the closing step a second time by hand; the name must not grow to
        // "Thing(Clone)(Clone)". The static cast holds because thing() made the member under this
        // very name.
        static_cast<fivedays::objectsFallFloorTavla&>(m).nameIt();
        EXPECT_EQ(m.ParentObject->name(), "Thing(Clone)");
    }
    {
        SCOPED_TRACE("noiceObjectFalls and noiceObjectKrollaGranpa go after 5 s");
        for (const char* member : {"noiceObjectFalls", "noiceObjectKrollaGranpa"}) {
            SCOPED_TRACE(member);
            Stage s;
            auto& m = s.thing(member, s.surface("grus"), "KrollaGranpaHearObj");
            // Follows the noise volume that carries the member, not the falling body.
            Handle<GameObject> self = &m.gameObject();
            // At 5 s from the start the volume is still there, because its 5 s run from the
            // landing; at 6.5 s they are over.
            s.run(5);
            EXPECT_TRUE(self);
            s.run(1.5f);
            EXPECT_FALSE(self);
        }
    }
    {
        SCOPED_TRACE("NoiceObjectGranpa stays when it replaced a marker");
        // The same fall with and without an earlier marker: with none the volume is gone within 7
        // s, with one it remains.
        for (bool replacing : {false, true}) {
            Stage s;
            if (replacing) s.world.createObject("TempNavObjectsGranpa(Clone)");
            auto& m = s.thing("NoiceObjectGranpa", s.surface("golv"), "TempNavObjectsGranpa");
            Handle<GameObject> self = &m.gameObject();
            s.run(7);
            EXPECT_EQ(static_cast<bool>(self), replacing);
        }
    }
}

TEST(NoiseMakers, two_seconds_after_its_noise_the_player_walks_through_the_fallen_thing) {
    for (const char* member : {"objectSoundAndDestroys", "PlanksMakesSound", "KartongMakeSound"}) {
        SCOPED_TRACE(member);
        Stage s;
        auto& m = s.thing(member, s.surface("golv"));
        Handle<GameObject> body = m.ParentObject;
        GameObject& player = s.world.createObject("Player");
        player.setTag("Player");
        player.transform().setPosition({0, 0, 30});
        player.addComponent<physics::Rigidbody>().isKinematic = true;
        auto& skin = player.addComponent<physics::BoxCollider>();
        skin.size = Vec3(0.5f);
        auto& physics = s.world.system<physics::PhysicsWorld>();
        // Goes away first and comes back, so that each call is a fresh contact; a player left
        // standing in the thing would not enter it again. The place is read from the body each
        // time, since it may have been moved.
        auto walkIn = [&] {
            player.transform().setPosition({0, 0, 30});
            s.run(0.1f);
            player.transform().setPosition(body->transform().position());
            s.run(0.1f);
        };
        // The first visit ends 1.2 s after the start, before the 2 s are up. The second begins at
        // 2.7 s, which is at least 2.1 s after a landing within the first 0.6 s.
        s.run(1);
        walkIn();
        EXPECT_FALSE(physics.isCollisionIgnored(body->require<physics::BoxCollider>(), skin)) << "before 2 s";
        s.run(1.5f);
        EXPECT_TRUE(m.haveMakedSound);
        walkIn();
        EXPECT_TRUE(physics.isCollisionIgnored(body->require<physics::BoxCollider>(), skin));
        // Brings the total to about 11.9 s, past the 10 s after the noise even for a late landing.
        s.run(9);
        EXPECT_EQ(static_cast<bool>(body), std::string(member) != "objectSoundAndDestroys")
            << "only the one that destroys goes, 10 s after its noise";
    }
}

TEST(NoiseMakers, a_hand_object_is_silenced_for_good_by_a_rug_or_water_and_put_back_when_it_falls_out_of_the_world) {
    {
        SCOPED_TRACE("rug, then floor");
        Stage s;
        auto& m = s.thing("HandObjectFalls", s.surface("matta"), "KrollaGranpaHearObj");
        s.run(1.5f);
        EXPECT_TRUE(m.noSound);
        // The second slab is one on which this member is otherwise heard, so the silence that
        // follows can only come from the rug.
        m.ParentObject->transform().setPosition(s.surface("floor") + Vec3(0, 1, 0));
        s.run(1.5f);
        s.expectTold(Tells::OldWoman, 0);
        EXPECT_EQ(s.played("thud"), 0);
    }
    {
        SCOPED_TRACE("water");
        Stage s;
        // Water is known by the name of the collider, not by a tag, so this slab is given the name
        // and left untagged.
        auto& m = s.thing("HandObjectFalls", s.surface("Water", true), "KrollaGranpaHearObj");
        s.run(1.5f);
        EXPECT_TRUE(m.noSound);
        EXPECT_EQ(s.played("splash"), 1);
    }
    for (const char* pit : {"resetfloor", "vallgrav"}) {
        SCOPED_TRACE(pit);
        Stage s;
        auto& m = s.thing("HandObjectFalls", s.surface(pit), "KrollaGranpaHearObj");
        s.run(0.5f);
        const char* back = std::string(pit) == "resetfloor" ? "ObjectResetPoint" : "ObjectSpawnpointVallgrav";
        // Only z is compared: the thing goes on falling from the height of 50 where it was put
        // back, which changes y but not z.
        EXPECT_NEAR(m.ParentObject->transform().position().z, s.world.find(back)->transform().position().z, 0.5f);
        s.expectTold(Tells::OldWoman, 0);
    }
    // Surfaces with a result between the two: the thud is played, but no enemy is told and no
    // marker is left.
    for (const char* roof : {"tak", "soundNoKrolla"}) {
        SCOPED_TRACE(roof);
        Stage s;
        s.thing("HandObjectFalls", s.surface(roof), "KrollaGranpaHearObj");
        s.run(1.5f);
        EXPECT_EQ(s.played("thud"), 1);
        s.expectTold(Tells::OldWoman, 0);
        EXPECT_EQ(s.marker("KrollaGranpaHearObj(Clone)"), nullptr);
    }
    {
        SCOPED_TRACE("the scene's sound-only flag");
        Stage s;
        auto& m = s.thing("HandObjectFalls", s.surface("floor"), "KrollaGranpaHearObj");
        // Set after the member has woken but before the first frame, so it must be read at the
        // landing and not on waking.
        m.soundOnly = true;
        s.run(1.5f);
        EXPECT_EQ(s.played("thud"), 1);
        s.expectTold(Tells::OldWoman, 0);
    }
}

TEST(NoiseMakers, a_cardboard_box_in_the_attic_only_sounds) {
    Stage s;
    // "golvVind" is a tag of its own, not a kind of "golv": on "golv" the same member tells the
    // old woman and leaves a marker.
    s.thing("kartongTrigger", s.surface("golvVind"));
    s.run(1.5f);
    EXPECT_EQ(s.played("thud"), 1);
    s.expectTold(Tells::OldWoman, 0);
    EXPECT_EQ(s.marker("TempNavObjects(Clone)"), nullptr);
}

TEST(HearMarkers, a_marker_template_with_destroyTempNav_makes_copies_that_last_five_seconds) {
    World world;
    GameObject& t = world.createDetached("TempNav", nullptr, true);
    t.addComponent<fivedays::destroyTempNav>();
    Handle<GameObject> copy = &world.instantiate(t);
    // 290 frames are about 4.83 s and the 20 that follow bring it to 5.17 s, so the two checks
    // close in on the five seconds from both sides.
    for (int i = 0; i < 290; ++i) world.frame(kFrame);
    EXPECT_TRUE(copy);
    for (int i = 0; i < 20; ++i) world.frame(kFrame);
    EXPECT_FALSE(copy);
}

}  // namespace
