#pragma once
// The family of timed doors: house doors, drawers, hatches, cabinet and train doors, the boot lid.
// Nobody calls a door to open it: openers play one of its clips, and every frame the door looks
// at which of its clips is playing. When a swing starts it plays its sound, takes its state away
// (tag "Untagged", or a moving name) and starts a timer; when the timer ends it publishes its new
// state. The state tag is what the open button, the enemies and the puzzles read.
//
// Every member runs the same machine on its own data (a DoorKind); the few that differ in shape
// override one of the small hooks below. Each member keeps its own component name and its own
// field names in scene data, mapped onto the shared fields.
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.hpp"
#include "platform/navigation/nav_mesh_obstacle.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace platform::anim {
class Animation;
}
namespace platform::audio {
class AudioSource;
}

namespace fivedays {

// What one member of the family watches and publishes.
struct DoorKind {
    enum class Moving {
        Flag,      // a moving flag is set from the start of a swing to the end of its timer
        Collider,  // no flag: the door's own solid collider is off from the start of a swing to its timer
        None,      // no flag: the door reacts to its clips only through its open flag
    };
    enum class State {
        Tag,   // the state is the object's tag
        Name,  // the state is the object's name
        None,  // no published state
    };
    std::string_view openClip, closeClip, lockedClip;  // no locked clip: no rattle
    std::string_view closedTag, openTag, lockedTag;
    std::string_view movingState = "Untagged";  // published while it swings
    float openWait = 0, closeWait = 0, lockedWait = 0;
    std::string_view unlockTag;  // the tag at the start of opening that plays the unlock sound instead
    Moving moving = Moving::Flag;
    State state = State::Tag;
    bool passesPlayer = false;  // while moving, the player walks through it
    bool practice = false;      // switches its own obstacle off in practice mode
    bool oneSound = false;      // its open sound serves both moves
    bool timed = true;          // no timers: the state stays as the swing left it
    bool quietClose = false;    // closing only clears the open flag
    bool silent = false;        // the opener plays its sounds
};

class TimedDoor : public platform::Behaviour {
public:
    using Sound = platform::AssetRef<platform::audio::AudioClip>;

    bool DoorOpen = false;                                       // open or opening
    bool DoorMoving = false;                                     // between the start of a clip and the end of its timer
    platform::Handle<platform::nav::NavMeshObstacle> Innerdoor;  // carves the swing area while open
    Sound doorOpen, doorClose, doorLockedLjud, doorUnLockedLjud;
    bool doorLocked = false;                                  // a locked rattle is in progress
    platform::Handle<platform::nav::NavMeshObstacle> obs;     // its own obstacle, switched off in practice
    platform::Handle<platform::GameObject> lockpickCollider;  // the lock the lock-picking game looks for
    bool doorAlwaysLocked = false;                            // locks itself every time it closes

    void awake() override;
    void update() override;
    void onTriggerEnter(platform::physics::Collider& other) override;

    const DoorKind& kind() const { return kind_; }

protected:
    explicit TimedDoor(const DoorKind& kind) : kind_(kind) {}

    // ---- variations ----------------------------------------------------------------------------
    // After the practice rule, before the always-locked rule of creation.
    virtual void created() {}
    virtual void swingStarted(bool /*opening*/) {}
    virtual void settled(bool /*open*/) {}  // its open or close timer ended
    virtual std::string closedState() const { return std::string(kind_.closedTag); }
    virtual float closeWait() const { return kind_.closeWait; }
    // Another collider entered its trigger volume (after the pass-through rule).
    virtual void touchedBy(platform::physics::Collider& /*other*/) {}
    // The object that carries the published state.
    virtual platform::GameObject& stateHolder() { return gameObject(); }

    // ---- for the variations --------------------------------------------------------------------
    void publish(std::string_view state);
    bool playClip(std::string_view clip);
    void playSound(const Sound& sound);
    bool isEnemy(const platform::physics::Collider& other) const;
    // A timer is running: the door has not settled yet.
    bool settling() const;
    platform::anim::Animation* clipPlayer() const { return clips_; }
    void setSolidCollidersEnabled(bool enabled);

private:
    void beginOpening();
    void beginClosing();
    void beginRattle();
    void setCarving(bool carving);
    void startTimer(platform::Sequence timer, float wait);
    platform::Sequence openTimer();
    platform::Sequence closeTimer();
    platform::Sequence lockedTimer();

    const DoorKind& kind_;
    platform::anim::Animation* clips_ = nullptr;
    platform::audio::AudioSource* voice_ = nullptr;
    double settlesAt_ = 0;  // when the last timer started so far ends
};

// ---- the members -------------------------------------------------------------------------------

// A house door: opened by the open button and by enemies walking into it.
class OpenCloseDoors : public TimedDoor {
public:
    OpenCloseDoors();

protected:
    void touchedBy(platform::physics::Collider& other) override;
};

// The shed door: locks itself whenever it closes, until the shed key has dropped its lock. The
// key marks the door "innerdoorclosed" (as it does any door it unlocks); the shed door takes that
// as its unlocking and from then on is an ordinary closed shed door.
class OpenCloseDoorShed : public TimedDoor {
public:
    OpenCloseDoorShed();
    void update() override;

protected:
    void created() override { doorAlwaysLocked = true; }
};

// The security door: its closed tag is scene data; its two lock sockets take lock parts only while
// it is shut.
class OpenCloseSecDoor : public TimedDoor {
public:
    std::string tagName = "innerdoorclosed";
    platform::Handle<platform::GameObject> doorlockCollider1, doorlockCollider2;
    OpenCloseSecDoor();

protected:
    std::string closedState() const override { return tagName; }
    void swingStarted(bool opening) override;
    void settled(bool open) override;

private:
    void tagSockets(const std::string& tag);
};

// The backyard door: the baby opens it.
class openCloseBackyardDoor : public TimedDoor {
public:
    platform::Handle<platform::GameObject> animHolder;  // carries the door's clips
    openCloseBackyardDoor();

protected:
    void touchedBy(platform::physics::Collider& other) override;
};

// The back door: closes itself 3 s after it has opened.
class OpenCloseBackdoor : public TimedDoor {
public:
    static constexpr float kStaysOpen = 3;
    OpenCloseBackdoor();

protected:
    void settled(bool open) override;

private:
    platform::Sequence closeLater();
};

class OpenCloseDoorVind : public TimedDoor {
public:
    OpenCloseDoorVind();
};

class OpenCloseSmallDoors : public TimedDoor {
public:
    OpenCloseSmallDoors();
};

class OpenGallerDoors : public TimedDoor {
public:
    OpenGallerDoors();
};

// The refuse-room door: its trigger is out of the way while the door is open.
class openCloseSoprumDoor : public TimedDoor {
public:
    platform::Handle<platform::GameObject> doorTrigger;
    openCloseSoprumDoor();

protected:
    void swingStarted(bool opening) override;
    void settled(bool open) override;
};

// A train door pair: the state sits on its button; enemies open it once they are allowed to, and in
// practice the pair's two halves stop blocking the way.
class OpenCloseTrainDoors : public TimedDoor {
public:
    platform::Handle<platform::GameObject> doorButton;
    bool krolla_granpaCanOpen = false;
    OpenCloseTrainDoors();

protected:
    OpenCloseTrainDoors(const DoorKind& kind, std::string_view leftHalf, std::string_view rightHalf);
    void created() override;
    void touchedBy(platform::physics::Collider& other) override;
    platform::GameObject& stateHolder() override { return *doorButton; }

private:
    std::string_view leftHalf_, rightHalf_;
};

class OpenCloseTrainDoors2 : public OpenCloseTrainDoors {
public:
    OpenCloseTrainDoors2();
};

// The cab door: enemies open it whenever it is shut.
class OpenCloseTrainDoor3 : public TimedDoor {
public:
    OpenCloseTrainDoor3();

protected:
    void touchedBy(platform::physics::Collider& other) override;
};

class openElectricDoor : public TimedDoor {
public:
    openElectricDoor();
};

class openCloseCabinetdoor : public TimedDoor {
public:
    openCloseCabinetdoor();
};

class OpenCloseGarde1 : public TimedDoor {
public:
    OpenCloseGarde1();
};

class OpenCloseKyl : public TimedDoor {
public:
    OpenCloseKyl();
};

class OpenCloseKitchenDoor1 : public TimedDoor {
public:
    OpenCloseKitchenDoor1();
};

class OpenCloseKitchenDoor2 : public TimedDoor {
public:
    OpenCloseKitchenDoor2();
};

class openCloseVitrindoorR : public TimedDoor {
public:
    openCloseVitrindoorR();
};

class openCloseVitrindoorVRL : public TimedDoor {
public:
    openCloseVitrindoorVRL();
};

class openCloseVitrindoorVRR : public TimedDoor {
public:
    openCloseVitrindoorVRR();
};

// An old door: something in front of it (DoorBlocked) makes it read as locked without a key.
class OpenCloseOldDoor : public TimedDoor {
public:
    static constexpr std::string_view kBlockedTag = "doorLockedNoKey";
    static constexpr float kBlockedCloseWait = 1;
    bool DoorBlocked = false;
    OpenCloseOldDoor();
    void update() override;

protected:
    explicit OpenCloseOldDoor(const DoorKind& kind) : TimedDoor(kind) {}
    std::string closedState() const override;
    float closeWait() const override;
    void settled(bool open) override;

private:
    bool showsBlocked_ = false;
};

class OpenCloseLeftOldDoor : public OpenCloseOldDoor {
public:
    OpenCloseLeftOldDoor();
};

class OpenCloseLoda1 : public TimedDoor {
public:
    OpenCloseLoda1();
};

class OpenCloseLoda2 : public TimedDoor {
public:
    OpenCloseLoda2();
};

class OpenCloseLoda3 : public TimedDoor {
public:
    OpenCloseLoda3();
};

class OpenCloseLoda4 : public TimedDoor {
public:
    OpenCloseLoda4();
};

class openCloseLuckaL : public TimedDoor {
public:
    openCloseLuckaL();
};

class openCloseLuckaR : public TimedDoor {
public:
    openCloseLuckaR();
};

// The car's boot lid: its state is its object name.
class openCloseBaklucka : public TimedDoor {
public:
    openCloseBaklucka();
};

// A locker door that only remembers whether it is open.
class lockerdoorscript : public TimedDoor {
public:
    lockerdoorscript();
};

// A window with one clip that both opens and shuts it: it counts as moving while the clip plays
// and for a while after.
class openCloseWindow : public TimedDoor {
public:
    static constexpr float kMovingAfter = 1.7f;
    openCloseWindow();
    void update() override;

private:
    platform::Sequence stopMoving();
    platform::SequenceHandle stopMoving_;
};

}  // namespace fivedays
