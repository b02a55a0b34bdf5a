/*
 * Picks the head-bob clip and the footstep sounds from flags that other code sets. walk() keeps
 * the bob running, events in the bob call step(), and step() plays one random clip for the current
 * surface. stopwalk() leaves isWalking alone, so its callers clear the flag themselves.
 */
#include "player/footsteps.hpp"

#include "platform/animation/animation.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/random/random.hpp"
#include "platform/scene/describe.hpp"
#include "platform/store/settings.hpp"
#include "settings/keys.hpp"

namespace fivedays {

namespace anim = platform::anim;

namespace {
constexpr const char* kIdle = "playerIdleNY";
constexpr const char* kBobs[] = {"Headbob2NY", "Headbob3NY", "HeadbobNY"};

void stopBobs(anim::Animation& clips) {
    for (const char* bob : kBobs) clips.stop(bob);
}
}  // namespace

// An option value of 0 means that limping is on. hurt is tested first, so morehurt matters only
// while hurt is false.
const char* Footsteps::walkBob() const {
    const bool limping = settings().getInt(keys::limpingOnOff) == 0;
    if (hurt && limping) return "Headbob2NY";
    if (morehurt && limping) return "Headbob3NY";
    return "HeadbobNY";
}

// The controller calls this before it sets isWalking, so the first step of a walk still plays the
// idle pose and the bob starts on the next one.
void Footsteps::walk() {
    auto& clips = headBob->require<anim::Animation>();
    if (clips.isPlaying("PlayerHurtNY")) return;
    if (isWalking) {
        const char* bob = walkBob();
        clips.play(bob);
        clips[bob].speed = playerCrouching ? 0.6f : 1.0f;
    } else {
        clips.play(kIdle);
        stopBobs(clips);
    }
}

void Footsteps::stopwalk() {
    require<platform::audio::AudioSource>().stop();
    auto& clips = headBob->require<anim::Animation>();
    if (!clips.isPlaying("playerHurt")) clips.play(kIdle);
    stopBobs(clips);
}

// Concrete wins over the other flags and is also the fallback: gravel and water together give
// gravel, but adding concrete gives concrete.
const Footsteps::Clips& Footsteps::surfaceClips() const {
    if (walkGrus && !walkConcrete) return footstepGrus;
    if (walkWater && !walkConcrete) return footstepWater;
    return settings().getInt(keys::NightMareOnOff) == 1 ? footstepConcreteSticky : footstepConcrete;
}

void Footsteps::step() {
    // A footfall event that arrives after the walk has ended makes no sound.
    if (!isWalking) return;
    const Clips& clips = surfaceClips();
    if (clips.empty()) return;
    const int pick = random().range(0, static_cast<int>(clips.size()));
    require<platform::audio::AudioSource>().playOneShot(clips[static_cast<size_t>(pick)]);
}

FIVEDAYS_DESCRIBE(Footsteps, platform::Behaviour) {
    d.field("footstepConcreteSticky", &Footsteps::footstepConcreteSticky)
        .field("footstepConcrete", &Footsteps::footstepConcrete)
        .field("footstepWater", &Footsteps::footstepWater)
        .field("footstepGrus", &Footsteps::footstepGrus)
        .field("footstepMatta", &Footsteps::footstepMatta)
        .field("walkConcrete", &Footsteps::walkConcrete)
        .field("walkGrus", &Footsteps::walkGrus)
        .field("walkWater", &Footsteps::walkWater)
        .field("headBob", &Footsteps::headBob)
        .field("hurt", &Footsteps::hurt)
        .field("morehurt", &Footsteps::morehurt)
        .method("walk", &Footsteps::walk)
        .method("stopwalk", &Footsteps::stopwalk)
        .method("step", &Footsteps::step);
}

}  // namespace fivedays
