/*
 * Supplies the old man's share of the return that EnemyReturn runs: where he may reappear, which
 * flags time it, and what is reset on his AI and shotgun. The weapon flag granpaHoldWeapon starts
 * true, and once it is false both shotgun objects are kept hidden.
 */
#include "daycycle/granparestartreal.hpp"

#include "enemies/enemyaigrandpa.hpp"
#include "platform/scene/describe.hpp"

namespace fivedays {

namespace {

constexpr const char* kShotgunTag = "granpa";

// Rows: the draw 1..4; columns: cellar, first, second, third floor.
const EnemyReturn::PlaceTable kGrandpaPlaces = {{
    {1, 1, 1, 3},
    {2, 2, 3, 4},
    {3, 1, 4, 3},
    {4, 2, 3, 4},
}};

}  // namespace

void granpaRestartReal::awake() {
    playerOnCellarFloor = true;
    granpaHoldWeapon = true;
}

// This only hides. While he holds the weapon neither object is touched, so showing the right one
// of the two is left to other code.
void granpaRestartReal::everyFrame() {
    if (granpaHoldWeapon) return;
    GrandpaShotgun->setActive(false);
    GrandpaSleepShotgun->setActive(false);
}

const EnemyReturn::PlaceTable& granpaRestartReal::placeTable() const {
    return kGrandpaPlaces;
}

// Place numbers count from 1, as in the table: draw 3 on the second floor gives 4, which is index
// 3, GrandpaStartPos4. A 0 would wrap to a huge index, so table entries must stay within 1 to 4.
const EnemyReturn::Place& granpaRestartReal::startPlace(int number) const {
    const std::array<const Place*, kPlaces> places = {&GrandpaStartPos1, &GrandpaStartPos2, &GrandpaStartPos3,
                                                      &GrandpaStartPos4};
    return *places[static_cast<size_t>(number - 1)];
}

// While he is stunned his shotgun can be taken; awake, it is his again.
void granpaRestartReal::ownStunEnd() {
    // This is the AI's own flag, separate from GranpaIsStunned in this class, which ownReturn
    // clears.
    Grandpa->require<EnemyAIGrandpa>().granpaIsStunned = false;
    GrandpaShotgun->setTag(kShotgunTag);
}

// He comes back awake, not on his way to the sofa, and not about to shoot.
void granpaRestartReal::ownReturn() {
    auto& ai = Grandpa->require<EnemyAIGrandpa>();
    ai.timerBed = 0;
    ai.granpaSleeping = false;
    ai.granpaWillShoot = false;
    GranpaIsStunned = false;
}

FIVEDAYS_DESCRIBE(granpaRestartReal, EnemyReturn) {
    d.field("Grandpa", &granpaRestartReal::Grandpa)
        .field("GrandpaBody", &granpaRestartReal::GrandpaBody)
        .field("GrandpaStartPos1", &granpaRestartReal::GrandpaStartPos1)
        .field("GrandpaStartPos2", &granpaRestartReal::GrandpaStartPos2)
        .field("GrandpaStartPos3", &granpaRestartReal::GrandpaStartPos3)
        .field("GrandpaStartPos4", &granpaRestartReal::GrandpaStartPos4)
        .field("GrandpaShotgun", &granpaRestartReal::GrandpaShotgun)
        .field("GrandpaSleepShotgun", &granpaRestartReal::GrandpaSleepShotgun)
        .field("granpaRagdollSpawn", &granpaRestartReal::granpaRagdollSpawn)
        .field("GranpaIsStunned", &granpaRestartReal::GranpaIsStunned)
        .field("granpaHoldWeapon", &granpaRestartReal::granpaHoldWeapon);
}

}  // namespace fivedays
