#pragma once
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace fivedays {

// On the old man's clip player: his footsteps (his walk calls step() at each footfall) and his
// shotgun, which his "shootGun" clip fires through granpaShoot(). The bullet flies 0.15 s after the
// flash, straight at the player from close by or with a drawn spread from afar.
class GranpaFootstep : public platform::Behaviour {
public:
    using Clips = std::vector<platform::AssetRef<platform::audio::AudioClip>>;
    using Object = platform::Handle<platform::GameObject>;

    static constexpr float kBulletAfter = 0.15f;
    static constexpr float kAimedWithin = 8;
    static constexpr float kEffectLife = 2;

    Clips footstepKrolla, footstepGrusKrolla, footstepWaterKrolla;  // floor, gravel, water
    bool walkGrus = false, walkFloor = false, walkWater = false;

    Object granpa;                    // EnemyAIGrandpa
    Object shootPoint;                // the muzzle
    Object player;                    // "Player"
    Object playerHitpoint;            // where on the player he aims
    Object krolla;                    // EnemyAIKrolla
    Object muzzleFlash;               // shown at each shot
    Object impactSound, muzzleSmoke;  // templates copied at the hit and at the muzzle
    float weaponRange = 50;
    float hitAccMin = -0.1f, hitAccMax = 0.4f;
    bool shoot = false, bulletHit = false;
    float shootHitTime = 0, Inaccuracy = 0;

    void awake() override;
    void update() override;
    void step();
    void granpaShoot() { shoot = true; }
    void granpaNoRotate();
    void granpaRotate();

private:
    void castBullet();
    void setNoRotate(bool on);
};

}  // namespace fivedays
