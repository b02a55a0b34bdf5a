#pragma once
// The hiding volumes. Each is a trigger volume that tells the old enemies what the player does
// while he is inside it and takes it back when he leaves; only the player's collider counts.
//
//   hideTrigger          a hiding corner: hidden, and no longer counted as near
//   hideNotTouchTrigger  a place out of reach: hidden and untouchable
//   bedTrigger           beside a bed: its hide button shows, the enemies know he stands there
//   crawlHoleTrigger     a crawl hole: hidden from the old woman, out of her sight, no crouch button
//   crawlVentilTrumma    a duct: the same, and the old woman's eye is switched off inside
//   HideDarkness         a dark corner: both eyes see less far and less wide inside
//   hideCrouchButton     where the crouch button must not show
//   showButtonTrigger    where a hiding place's button shows (the coffins)
//
// Volumes that act "while inside" write again every physics step, so a flag that something else
// clears comes back at once.
#include "platform/core/handle.hpp"
#include "platform/scene/component.hpp"

namespace fivedays {

class EnemyAIKrolla;
class EnemyAIGrandpa;

// Both old enemies, as the volumes that write to both reach them.
class OldEnemiesVolume : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> krolla;  // EnemyAIKrolla
    platform::Handle<platform::GameObject> granpa;  // EnemyAIGrandpa

protected:
    template <class F>
    void onBoth(F&& write) const;
};

class hideTrigger : public OldEnemiesVolume {
public:
    void onTriggerStay(platform::physics::Collider& other) override;
    void onTriggerExit(platform::physics::Collider& other) override;
};

class hideNotTouchTrigger : public OldEnemiesVolume {
public:
    void onTriggerStay(platform::physics::Collider& other) override;
    void onTriggerExit(platform::physics::Collider& other) override;
};

class bedTrigger : public OldEnemiesVolume {
public:
    platform::Handle<platform::GameObject> button;  // the bed's hide button

    void onTriggerEnter(platform::physics::Collider& other) override;
    void onTriggerExit(platform::physics::Collider& other) override;
};

// A hole or duct the player crawls into; the old woman cannot follow.
class CrawlVolume : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> krolla;      // EnemyAIKrolla
    platform::Handle<platform::GameObject> krollaEyes;  // her eye
    platform::Handle<platform::GameObject> crouchButton;

protected:
    // Hidden from her, and her eye forgets him.
    void hideFromHer();
    void showAgain();
};

class crawlHoleTrigger : public CrawlVolume {
public:
    void onTriggerStay(platform::physics::Collider& other) override;
    void onTriggerExit(platform::physics::Collider& other) override;
};

class crawlVentilTrumma : public CrawlVolume {
public:
    void onTriggerEnter(platform::physics::Collider& other) override;
    void onTriggerExit(platform::physics::Collider& other) override;
};

class HideDarkness : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> krollaEye;  // EnemyEye
    platform::Handle<platform::GameObject> granpaEye;  // EnemyEyeGranpa

    void onTriggerStay(platform::physics::Collider& other) override;
    void onTriggerExit(platform::physics::Collider& other) override;
};

class hideCrouchButton : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> crouchButton;

    void onTriggerStay(platform::physics::Collider& other) override;
    void onTriggerExit(platform::physics::Collider& other) override;
};

class showButtonTrigger : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> button;

    void onTriggerEnter(platform::physics::Collider& other) override;
    void onTriggerExit(platform::physics::Collider& other) override;
};

}  // namespace fivedays
