#pragma once
// The family of noise makers: things that fall or are thrown onto a floor, a creaking floorboard,
// the shotgun's spent noise object, cardboard boxes, paintings, candlesticks, planks. Each sits on
// a trigger volume (that travels with the falling thing, or lies in a floor) and, when that volume
// enters a surface of the right kind, tells the old enemies in one go: it raises their hearing
// flags and leaves a hear marker where it is (enemies/hearmarkers.hpp), and then tidies up after
// itself (closing steps: colliders off, bodies at rest, renamed or destroyed later).
//
// Every member runs the same machine on its own row of the table (a NoiseKind): the surfaces it
// fires on, whether it fires once only, which enemy it tells and which flags, when its sound
// plays, which marker protocol it follows and its closing steps. Each keeps its own component name
// and its own field names in scene data.
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/handle.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace platform::audio {
class AudioSource;
}

namespace fivedays {

struct NoiseKind {
    enum class Tells { OldWoman, OldMan, Both };
    enum class Protocol {
        Tag,          // destroy every marker, place one, wait half a second when there were markers
        TagAtOnce,    // the same without the wait
        Name,         // rename the current marker, place one, destroy the renamed one half a second later
        NameVariant,  // the same, but nothing is placed while only a renamed marker is left
    };
    enum class Sound {
        None,
        First,      // before the flags and the marker
        AfterCopy,  // right after the marker is placed; none when none is placed
    };
    enum class Enemies {
        FromScene,        // the scene gives them
        FoundWhenMade,    // looked up by name ("KrollaParent", "GranpaParent") when created
        FoundOnEveryHit,  // ... and again on each noise
    };
    enum class Close {
        OwnCollidersOff,
        OwnBoxColliderOff,
        OwnBodyAtRest,  // kinematic
        DestroyOwnIn5,
        DestroyOwnIn5UnlessReplacing,  // only when no current marker was there to replace
        ParentCollidersOff,
        ParentBodyAtRest,
        RenameParent,      // its name plus "(Clone)"
        RenameParentOnce,  // the same, the first time only
        DestroyParent,
        DestroyParentIn10,
        ExtraColliderOff,  // deactivates the `extraCollider` object
        TriggerOff,        // deactivates the `trigger` object
        SoundMade,         // haveMakedSound: the player walks through the fallen thing from now on
        Rearm,             // the once-only flag clears again
    };
    struct Step {
        float after;  // seconds after the previous step
        Close action;
    };
    // Contacts that make no noise for the enemies.
    enum class Aside {
        SoundOnly,
        Silenced,          // noSound: floors are silent from now on
        SplashSilenced,    // waterSplash, then silenced
        BackToReset,       // the falling thing goes to `objectResetPos`
        BackToMoatBank,    // ... to `objectResetPosVallgrav`
        LetPlayerThrough,  // once haveMakedSound is set, the player's collider and the thing's ignore each other
    };
    struct Contact {
        std::string_view tag;   // matched against the other collider's tag
        std::string_view name;  // or, when set, its object's name
        Aside reaction;
    };

    std::span<const std::string_view> surfaces;  // tags that make the noise
    bool once = false;
    Tells tells = Tells::OldWoman;
    unsigned flags = 0;                   // hearing::Flag bits written
    bool notWhenOnlyOldManPlays = false;  // "krollagrampsboth" 2 leaves the flags out (sound and marker stay)
    Sound sound = Sound::None;
    Protocol protocol = Protocol::Name;
    std::string_view stem;  // the name kind's marker name (name protocols)
    Enemies enemies = Enemies::FoundWhenMade;
    std::span<const Step> closing;
    std::span<const Contact> contacts;
    bool clipList = false;     // its sound is one clip drawn from a list
    bool silenceable = false;  // noSound and the scene's sound-only flag apply
};

class NoiseMaker : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;
    using Source = platform::Handle<platform::audio::AudioSource>;
    using Point = platform::Handle<platform::Transform>;

    Object Krolla, Granpa;
    Object spawnObject;  // the marker template
    Object ParentObject;
    Object trigger, extraCollider;
    Source ObjectLjud, waterSplash;
    std::vector<platform::AssetRef<platform::audio::AudioClip>> clips;  // members that draw one
    Point objectResetPos, objectResetPosVallgrav;
    bool fired = false;           // the once-only flag, under its member's name
    bool haveMakedSound = false;  // the closing steps have let the player through
    bool notMore = false;         // renamed once
    bool noSound = false;         // silenced by a rug or water
    bool soundOnly = false;       // scene: a floor contact only sounds

    void awake() override;
    void onTriggerEnter(platform::physics::Collider& other) override;

    const NoiseKind& kind() const { return kind_; }

protected:
    explicit NoiseMaker(const NoiseKind& kind) : kind_(kind) {}
    void renameParentOnce();

private:
    bool firesOn(const std::string& surface) const;
    bool reactAside(platform::physics::Collider& other);
    platform::Sequence noise();
    void tellEnemies();
    void playSound();
    platform::Sequence placeMarker(bool& replacing);
    platform::Sequence close(bool replacing);
    void act(NoiseKind::Close action, bool replacing);
    void findEnemies();
    platform::Transform& fallingThing() const;

    const NoiseKind& kind_;
};

// ---- the members ---------------------------------------------------------------------------------

class KrollaHear : public NoiseMaker {  // a creaking floorboard: the player's step
public:
    KrollaHear();
};
class noiceObjectKrollaGranpa : public NoiseMaker {
public:
    noiceObjectKrollaGranpa();
};
class HandObjectFallsOnes : public NoiseMaker {
public:
    HandObjectFallsOnes();
};
class shotgunNoiceObj : public NoiseMaker {
public:
    shotgunNoiceObj();
};
class objectFallFloor : public NoiseMaker {
public:
    objectFallFloor();
};
class ObjectFallFloorMultiple : public NoiseMaker {
public:
    ObjectFallFloorMultiple();
};
class kartongTrigger : public NoiseMaker {  // a cardboard box
public:
    kartongTrigger();
};
class babyCallKrolla : public NoiseMaker {
public:
    babyCallKrolla();
};
class MakeNoiceAndDestroys : public NoiseMaker {
public:
    MakeNoiceAndDestroys();
};
class NoiceObjectGranpa : public NoiseMaker {
public:
    NoiceObjectGranpa();
};
class noiceObjectFalls : public NoiseMaker {
public:
    noiceObjectFalls();
};
class ljusstakeFallFloar : public NoiseMaker {  // a candlestick
public:
    ljusstakeFallFloar();
};
class ObjectFallFloorDestroys : public NoiseMaker {
public:
    ObjectFallFloorDestroys();
};
class objectSoundAndDestroys : public NoiseMaker {
public:
    objectSoundAndDestroys();
};
class PlanksMakesSound : public NoiseMaker {
public:
    PlanksMakesSound();
};
class KartongMakeSound : public NoiseMaker {  // a cardboard box
public:
    KartongMakeSound();
};
class objectsFallFloorTavla : public NoiseMaker {  // a painting
public:
    objectsFallFloorTavla();
    void nameIt();
};
class arrowFalls : public NoiseMaker {
public:
    arrowFalls();
};
class HandObjectFalls : public NoiseMaker {  // any item the player drops
public:
    HandObjectFalls();
};

// On a marker template: the copy destroys itself 5 s after it is made.
class destroyTempNav : public platform::Behaviour {
public:
    static constexpr float kLifetime = 5;
    void awake() override;
};

}  // namespace fivedays
