/*
 * Builds a small world in stages for tests of walking, falling and landing. The plain scene
 * objects are made while the fixture is constructed, SetUp gives the enemies and sounds their
 * components, and a test then lays its ground and calls spawn to build the player and connect
 * everything. The pointers to the player's parts are null until spawn has run. After that a test
 * sets the stick and advances time in fixed steps, then reads the controller, the mover or the
 * enemies.
 */
#pragma once
// A small world for the controller's tests: boxes to stand on, tagged like the house's surfaces,
// and the player's rig as the game scene builds it (mover, controller, camera pivot with the
// footsteps and head-bob clips, fall sound, the controls it hides and shows, and the enemies'
// flags the ground ray writes). The stick value is set directly; the stick's own finger handling
// is tested with the interface.
#include <gtest/gtest.h>

#include <string>

#include "daycycle/playercaught.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "enemies/moatmonstercontrols.hpp"
#include "menu/soundeffects.hpp"
#include "platform/animation/animation.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/colliders.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/world.hpp"
#include "platform/store/settings.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "player/footsteps.hpp"
#include "player/fpscontrollernew.hpp"
#include "player/playercrawl.hpp"
#include "player/playerfallingsound.hpp"

namespace fixtures {

using platform::GameObject;
using platform::Vec3;

// Member order matters here: the store comes before the world that points to it, and the world
// before the objects, whose initialisers already create them in it.
class PlayerRig : public ::testing::Test {
protected:
    // The scene's values.
    static constexpr float kScale = 1.55f;
    // The capsule is 2.55 high with its centre 0.52 above the origin, so its bottom is 1.275 -
    // 0.52 = 0.755 below it, or about 1.17 after scaling. The numbers repeat the mover's height
    // and centre in spawn and must change together with them.
    static constexpr float kFeet = (2.55f / 2 - 0.52f) * kScale;  // origin above the feet
    // Seconds per frame, so 50 frames make one second.
    static constexpr float kStep = 0.02f;

    platform::MemorySettings store;
    platform::World world{{FIVEDAYS_DEFAULT_ASSETS, &store, 7}};

    GameObject& box(const std::string& name, const std::string& tag, const Vec3& centre, const Vec3& size) {
        GameObject& o = world.createObject(name);
        o.setTag(tag);
        o.transform().setPosition(centre);
        o.addComponent<platform::physics::BoxCollider>().size = size;
        return o;
    }
    // A slab whose top is at `top`.
    GameObject& ground(const std::string& tag, const Vec3& topCentre, const Vec3& size = {40, 1, 40}) {
        // The centre is lowered by half the thickness. With the default size and a top at 0 the
        // slab reaches from -1 to 0.
        return box(tag + "Ground", tag, topCentre - Vec3(0, size.y / 2, 0), size);
    }

    // Without a parent the object is placed at the root. Member initialisers call this, so it may
    // use only the world.
    GameObject& object(const std::string& name, GameObject* parent = nullptr) {
        return world.createObject(name, parent ? &parent->transform() : nullptr);
    }

    // ---- the rig -------------------------------------------------------------------------------
    GameObject& joystickParent = object("JoystickParent");
    fivedays::NewJoystickScript& stick =
        object("JoystickBackground", &joystickParent).addComponent<fivedays::NewJoystickScript>();
    // A bare object at first, so that it can be handed to the controller. addCrouchButton gives it
    // its components.
    GameObject& crouchButton = object("PlayerHukarSigButton");
    fivedays::playerCrawl* crawl = nullptr;  // made with the player
    GameObject& lookPad = object("CNThrowableTouchpad");
    GameObject& monster = object("monster");
    GameObject& krolla = object("KrollaParent");
    GameObject& granpa = object("GranpaParent");
    GameObject& sounds = object("soundEffects");
    GameObject* player = nullptr;
    GameObject* pivot = nullptr;
    GameObject* fallSound = nullptr;
    GameObject* landHard = nullptr;
    GameObject* landHardGrus = nullptr;
    fivedays::FPSControllerNEW* controller = nullptr;
    fivedays::Footsteps* footsteps = nullptr;
    platform::physics::CharacterController* mover = nullptr;

    // A derived fixture with its own SetUp must call this one, since spawn uses the soundEffects
    // component added here without checking for it.
    void SetUp() override {
        monster.addComponent<fivedays::MoatMonsterControls>();
        krolla.addComponent<fivedays::EnemyAIKrolla>();
        granpa.addComponent<fivedays::EnemyAIGrandpa>();
        sounds.addComponent<platform::audio::AudioSource>().playOnAwake = false;
        sounds.addComponent<fivedays::soundEffects>();
    }

    // Builds the player with its feet at `feet`, facing +z.
    void spawn(const Vec3& feet) {
        GameObject& p = world.createObject("Player");
        // Stays off until the end of spawn, so the player is switched on only when its components
        // and references are complete.
        p.setActive(false);
        player = &p;
        p.setTag("Player");
        p.transform().setLocalScale(Vec3(kScale));
        // Starts 0.01 above the given point, so the capsule doesn't begin inside the ground.
        p.transform().setPosition(feet + Vec3(0, kFeet + 0.01f, 0));
        mover = &p.addComponent<platform::physics::CharacterController>();
        mover->height = 2.55f;
        mover->radius = 0.2f;
        mover->center = Vec3(0, 0.52f, 0);
        mover->slopeLimit = 50;
        mover->stepOffset = 0.09f;
        mover->skinWidth = 0.1f;
        p.addComponent<platform::audio::AudioSource>().playOnAwake = false;
        p.addComponent<fivedays::playerCaught>();
        GameObject& check = object("CheckGround", &p);
        // 0.7 scaled is about 1.09 below the origin, which puts this point roughly 0.09 above the
        // feet.
        check.transform().setLocalPosition({0, -0.7f, 0});

        pivot = &object("CameraPivot", &p);
        pivot->transform().setLocalPosition({0, 1.42f, 0});
        object("CameraShakeAnim", pivot);
        pivot->addComponent<platform::audio::AudioSource>().playOnAwake = false;
        auto& clips = pivot->addComponent<platform::anim::Animation>();
        for (const char* name : {"playerIdleNY", "walk", "HeadbobNY", "Headbob2NY", "Headbob3NY", "playerLandBad"})
            clips.addClip(world.assets().get<platform::anim::AnimationClip>(std::string("Player/") + name));
        footsteps = &pivot->addComponent<fivedays::Footsteps>();
        footsteps->headBob = pivot;
        for (const char* name : {"stepConcrete1", "stepConcrete2"}) footsteps->footstepConcrete.push_back(clip(name));
        footsteps->footstepConcreteSticky.push_back(clip("stepConcreteSticky1"));
        footsteps->footstepGrus.push_back(clip("stepGrus1"));
        footsteps->footstepWater.push_back(clip("stepWater1"));

        fallSound = &object("FallSound", &p);
        auto& windSource = fallSound->addComponent<platform::audio::AudioSource>();
        windSource.playOnAwake = false;
        windSource.loop = true;
        // The wind loops from silence, so anything heard from it means its volume was raised
        // during the test.
        windSource.volume = 0;
        fallSound->addComponent<fivedays::playerFallingSound>().fallWindSound = clip("fallWind");
        landHard = &object("LandHardSound", &p);
        // Both hard landing sounds start switched off, so a test can tell from their active state
        // whether a landing switched one on.
        landHard->setActive(false);
        landHardGrus = &object("LandHardSoundGrus", &p);
        landHardGrus->setActive(false);

        auto& c = p.addComponent<fivedays::FPSControllerNEW>();
        controller = &c;
        c.layerMask = 1 << 2;
        c.joystick = &stick;
        // One object fills all three roles because the footsteps, the head-bob clips and the
        // landing clip are all on the pivot.
        c.footstepScriptHolder = c.headBobAnimHolder = c.playerLandAnim = pivot;
        c.FallsoundHolder = fallSound;
        c.Player = &p;
        c.checkGround = &check;
        c.joystickParent = &joystickParent;
        c.crouchButton = c.crouchButtonScript = &crouchButton;
        c.lookMovement = &lookPad;
        c.monster = &monster;
        c.krolla = &krolla;
        c.granpa = &granpa;
        c.soundHolder = &sounds;
        c.landHardSound = landHard;
        c.landHardSoundGrus = landHardGrus;
        c.fallGrus = clip("fallGrus");
        c.fallGolv = clip("fallGolv");
        auto& effects = *sounds.getComponent<fivedays::soundEffects>();
        effects.landJumpSound = clip("landJump");
        effects.plaskljud = clip("splash");
        // Must come after the pivot is made, which the button refers to, and before the player is
        // switched on, because it adds an Animation to the player.
        addCrouchButton(p);
        p.setActive(true);
    }

    // The crouch button as the scene has it: the button, its picture and the crouch and stand
    // clips on the player.
    void addCrouchButton(GameObject& p) {
        auto& bodyClips = p.addComponent<platform::anim::Animation>();
        // Otherwise a crouch or stand clip could start by itself when the player is switched on.
        bodyClips.playAutomatically = false;
        for (const char* name : {"PlayerHukarSig", "PlayerReserSig"})
            bodyClips.addClip(world.assets().get<platform::anim::AnimationClip>(std::string("Player/") + name));
        // Off while it is put together, for the same reason as the player, and on again once all
        // its links are set.
        crouchButton.setActive(false);
        crouchButton.addComponent<platform::ui::RectTransform>();
        crouchButton.addComponent<platform::ui::Image>();
        crouchButton.addComponent<platform::ui::Button>();
        crawl = &crouchButton.addComponent<fivedays::playerCrawl>();
        crawl->player = &p;
        crawl->playerHead = pivot;
        crawl->soundHolder = &sounds;
        crawl->button = crawl->btn1 = &crouchButton;
        crawl->footstepsHolder = pivot;
        crouchButton.setActive(true);
    }

    // Returns the asset's key together with the loaded clip, so "fallWind" gives the key
    // "Player/fallWind".
    platform::AssetRef<platform::audio::AudioClip> clip(const std::string& name) {
        return {"Player/" + name, world.assets().get<platform::audio::AudioClip>("Player/" + name)};
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) world.frame(kStep);
    }
    // The added 0.5 rounds to the nearest step. Without it a quotient such as 14.9999 for 0.3 s
    // would be cut to 14 steps instead of 15.
    void seconds(float s) { steps(static_cast<int>(s / kStep + 0.5f)); }
    // Undoes the offset used in spawn, so tests can compare positions with the ground's height
    // directly.
    Vec3 feet() const { return player->transform().position() - Vec3(0, kFeet, 0); }
    // Runs until the mover stands again (at most `limit` seconds); true if it did.
    bool fallUntilLanded(float limit = 5) {
        // The default of 5 s allows about 250 steps. A step runs before each check, so the state
        // from before the call is not taken for a landing.
        for (int i = 0; i < static_cast<int>(limit / kStep); ++i) {
            steps(1);
            // Both must agree, since the controller keeps its own grounded flag beside the
            // mover's.
            if (controller->PlayerIsGrounded && mover->isGrounded()) return true;
        }
        return false;
    }
};

}  // namespace fixtures
