/*
 * Turns the player's entering, staying in and leaving trigger volumes into writes on other
 * objects: hiding flags on the old enemies, calls on their eyes, and buttons switched on or off.
 * Each callback first drops colliders that are not the player's. Volumes that concern both enemies
 * write through onBoth, crawl volumes through hideFromHer and showAgain. The volumes keep no
 * record of who is inside, and the flags are plain booleans, not counts: where two hiding corners
 * overlap, leaving one clears playerHiding until the other's next stay call sets it again.
 */
#include "player/hidetriggers.hpp"

#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "enemies/enemyeye.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/describe.hpp"

namespace fivedays {

namespace {

bool isPlayer(const platform::physics::Collider& other) {
    // Goes by the tag of the object that owns the collider, so a collider on an object with
    // another tag does not count, even one attached to the player.
    return other.gameObject().compareTag("Player");
}

void setShown(const platform::Handle<platform::GameObject>& obj, bool shown) {
    // Switches a whole object, so it serves the buttons and the old woman's eye alike.
    obj->setActive(shown);
}

}  // namespace

// The two enemies share their flags' names but not a type: one write, applied to each.
template <class F>
void OldEnemiesVolume::onBoth(F&& write) const {
    // The callers pass lambdas taking auto&, so the compiler builds one body per enemy class, and
    // a flag missing from either class fails to compile. The template is defined in this source
    // file, so a volume written elsewhere cannot use it as it stands.
    write(krolla->require<EnemyAIKrolla>());
    write(granpa->require<EnemyAIGrandpa>());
}

// ---- hiding corners ------------------------------------------------------------------------------

void hideTrigger::onTriggerStay(platform::physics::Collider& other) {
    if (!isPlayer(other)) return;
    onBoth([](auto& enemy) {
        enemy.playerHiding = true;
        // Leaving the corner does not put this flag back; onTriggerExit touches playerHiding
        // alone.
        enemy.playerNearKrolla = false;
    });
}

void hideTrigger::onTriggerExit(platform::physics::Collider& other) {
    if (!isPlayer(other)) return;
    onBoth([](auto& enemy) { enemy.playerHiding = false; });
}

void hideNotTouchTrigger::onTriggerStay(platform::physics::Collider& other) {
    if (!isPlayer(other)) return;
    onBoth([](auto& enemy) {
        enemy.playerHiding = true;
        enemy.playerHidingNotTouch = true;
    });
}

void hideNotTouchTrigger::onTriggerExit(platform::physics::Collider& other) {
    if (!isPlayer(other)) return;
    // Both flags were raised together and must fall together: the run trace reports the player as
    // hiding while either one is set on either enemy.
    onBoth([](auto& enemy) {
        enemy.playerHiding = false;
        enemy.playerHidingNotTouch = false;
    });
}

// Written once on entry, not every step as in the corners: if something else hides the button
// while the player stands here, this volume does not show it again until he leaves and comes back.
void bedTrigger::onTriggerEnter(platform::physics::Collider& other) {
    if (!isPlayer(other)) return;
    setShown(button, true);
    onBoth([](auto& enemy) { enemy.playerStandBed = true; });
}

void bedTrigger::onTriggerExit(platform::physics::Collider& other) {
    if (!isPlayer(other)) return;
    setShown(button, false);
    onBoth([](auto& enemy) { enemy.playerStandBed = false; });
}

// ---- crawl holes and ducts -----------------------------------------------------------------------

void CrawlVolume::hideFromHer() {
    krolla->require<EnemyAIKrolla>().playerHiding = true;
    // Clearing the flag drops a sighting made before he crawled in. The crawl hole repeats this
    // every physics step, the duct does it once and then switches the eye off.
    krollaEyes->require<EnemySight>().seePlayer = false;
    setShown(crouchButton, false);
}

void CrawlVolume::showAgain() {
    // Undoes the hiding and the button only; seePlayer keeps whatever value it has.
    krolla->require<EnemyAIKrolla>().playerHiding = false;
    setShown(crouchButton, true);
}

void crawlHoleTrigger::onTriggerStay(platform::physics::Collider& other) {
    if (isPlayer(other)) hideFromHer();
}

void crawlHoleTrigger::onTriggerExit(platform::physics::Collider& other) {
    if (isPlayer(other)) showAgain();
}

void crawlVentilTrumma::onTriggerEnter(platform::physics::Collider& other) {
    if (!isPlayer(other)) return;
    hideFromHer();
    // With the eye off there is no need to keep clearing seePlayer, so this volume acts on entry
    // instead of on every step. The exit must switch the eye on again, or she would stay blind
    // after he leaves.
    setShown(krollaEyes, false);
}

void crawlVentilTrumma::onTriggerExit(platform::physics::Collider& other) {
    if (!isPlayer(other)) return;
    showAgain();
    setShown(krollaEyes, true);
}

// ---- dark corners ---------------------------------------------------------------------------------

void HideDarkness::onTriggerStay(platform::physics::Collider& other) {
    if (!isPlayer(other)) return;
    // Called again on every physics step inside, so PlayerhideShadow has to set fixed values; a
    // relative cut to the sight would add up step after step.
    krollaEye->require<EnemySight>().PlayerhideShadow();
    granpaEye->require<EnemySight>().PlayerhideShadow();
}

void HideDarkness::onTriggerExit(platform::physics::Collider& other) {
    if (!isPlayer(other)) return;
    krollaEye->require<EnemySight>().PlayerUnhideShadow();
    granpaEye->require<EnemySight>().PlayerUnhideShadow();
}

void hideCrouchButton::onTriggerStay(platform::physics::Collider& other) {
    // Repeated while inside, so a crouch button switched on by something else, such as showAgain
    // of an overlapping crawl volume, is hidden again at the next step.
    if (isPlayer(other)) setShown(crouchButton, false);
}

void hideCrouchButton::onTriggerExit(platform::physics::Collider& other) {
    if (isPlayer(other)) setShown(crouchButton, true);
}

void showButtonTrigger::onTriggerEnter(platform::physics::Collider& other) {
    if (isPlayer(other)) setShown(button, true);
}

void showButtonTrigger::onTriggerExit(platform::physics::Collider& other) {
    if (isPlayer(other)) setShown(button, false);
}

// ---- descriptions --------------------------------------------------------------------------------

FIVEDAYS_DESCRIBE_BASE(OldEnemiesVolume, platform::Behaviour) {
    // Registers the two handles once for the shared base; the volumes below name it as their
    // parent and add only fields of their own.
    d.field("krolla", &OldEnemiesVolume::krolla).field("granpa", &OldEnemiesVolume::granpa);
}
FIVEDAYS_DESCRIBE(hideTrigger, OldEnemiesVolume) {}
FIVEDAYS_DESCRIBE(hideNotTouchTrigger, OldEnemiesVolume) {}
FIVEDAYS_DESCRIBE(bedTrigger, OldEnemiesVolume) {
    d.field("button", &bedTrigger::button);
}

FIVEDAYS_DESCRIBE_BASE(CrawlVolume, platform::Behaviour) {
    d.field("krolla", &CrawlVolume::krolla)
        .field("krollaEyes", &CrawlVolume::krollaEyes)
        .field("crouchButton", &CrawlVolume::crouchButton);
}
FIVEDAYS_DESCRIBE(crawlHoleTrigger, CrawlVolume) {}
FIVEDAYS_DESCRIBE(crawlVentilTrumma, CrawlVolume) {}

FIVEDAYS_DESCRIBE(HideDarkness, platform::Behaviour) {
    d.field("krollaEye", &HideDarkness::krollaEye).field("granpaEye", &HideDarkness::granpaEye);
}
FIVEDAYS_DESCRIBE(hideCrouchButton, platform::Behaviour) {
    d.field("crouchButton", &hideCrouchButton::crouchButton);
}
FIVEDAYS_DESCRIBE(showButtonTrigger, platform::Behaviour) {
    d.field("button", &showButtonTrigger::button);
}

}  // namespace fivedays
