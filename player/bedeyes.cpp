/*
 * Turns an under-bed view towards an enemy once one of them has the player. awake sets the
 * starting angle and looks up the follow script on the camera object; update then reads the
 * enemies' flags each frame, turns the view by a limited step and disables that script.
 */
#include "player/bedeyes.hpp"

#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "platform/scene/describe.hpp"
#include "platform/time/time.hpp"
#include "player/camerafollowexample.hpp"

namespace fivedays {

void BedView::awake() {
    transform().setLocalEulerAngles({0, 90, 0});
    playerStop = find(cameraName());
    playerStopscript = playerStop ? playerStop->getComponent<CameraFollowExample>() : nullptr;
}

// Which enemy has the player decides whom the view turns to: the old man's flag tells that the
// old woman caught him, and the other way round.
void BedView::update() {
    // This flag takes precedence: while it is set, the other enemy is not checked, even if
    // lookAtKrolla is off.
    if (granpa->require<EnemyAIGrandpa>().krollaGetPlayer) {
        if (!lookAtKrolla) return;
        faceKrollaBed();
        playerStopscript->setEnabled(false);
    } else if (krolla->require<EnemyAIKrolla>().granpaGetPlayer && lookAtGranpa) {
        faceGranpaBed();
        playerStopscript->setEnabled(false);
    }
}

void BedView::faceKrollaBed() {
    turnToward(*krolla);
}

void BedView::faceGranpaBed() {
    turnToward(*granpa);
}

void BedView::turnToward(const platform::GameObject& enemy) {
    // The height difference is kept, so the view can tilt as well as turn.
    const platform::Vec3 to = enemy.transform().position() - transform().position();
    // Normalizing a vector of almost no length would give no usable direction, so the view keeps
    // its rotation.
    if (glm::length(to) < 1e-4f) return;
    // Scaling by the frame time keeps the turning rate independent of the frame rate.
    const platform::Vec3 forward =
        platform::math::rotateTowards(transform().forward(), glm::normalize(to), speed * time().deltaTime(), 0);
    transform().setRotation(platform::math::lookRotation(forward));
}

FIVEDAYS_DESCRIBE_BASE(BedView, platform::Behaviour) {
    d.field("lookAtKrolla", &BedView::lookAtKrolla)
        .field("lookAtGranpa", &BedView::lookAtGranpa)
        .field("krolla", &BedView::krolla)
        .field("granpa", &BedView::granpa)
        .field("speed", &BedView::speed)
        .method("faceKrollaBed", &BedView::faceKrollaBed)
        .method("faceGranpaBed", &BedView::faceGranpaBed);
}
FIVEDAYS_DESCRIBE(bedEyes, BedView) {}
FIVEDAYS_DESCRIBE(bedEyes2, BedView) {}
FIVEDAYS_DESCRIBE(bedEyes3, BedView) {}
FIVEDAYS_DESCRIBE(bedEyes4, BedView) {}

}  // namespace fivedays
