/*
 * Supplies the old woman's share of the return that EnemyReturn runs: her table of places, her
 * four start positions and the end of her stun. She overrides neither ownReturn nor everyFrame, so
 * she adds nothing to the base at those points.
 */
#include "daycycle/krollarestartreal.hpp"

#include "enemies/enemyaikrolla.hpp"
#include "platform/scene/describe.hpp"

namespace fivedays {

namespace {

// Rows: the draw 1..4; columns: cellar, first, second, third floor.
const EnemyReturn::PlaceTable kKrollaPlaces = {{
    {1, 1, 1, 2},
    {2, 2, 3, 4},
    {3, 1, 4, 2},
    {2, 2, 4, 4},
}};

}  // namespace

const EnemyReturn::PlaceTable& krollaRestartReal::placeTable() const {
    return kKrollaPlaces;
}

// Turns a table entry, counted from 1, into a position: draw 3 on the third floor gives 2, which
// is index 1, KrollaStartPos2. Entries outside 1 to 4 would read past the array.
const EnemyReturn::Place& krollaRestartReal::startPlace(int number) const {
    const std::array<const Place*, kPlaces> places = {&KrollaStartPos1, &KrollaStartPos2, &KrollaStartPos3,
                                                      &KrollaStartPos4};
    return *places[static_cast<size_t>(number - 1)];
}

void krollaRestartReal::ownStunEnd() {
    Krolla->require<EnemyAIKrolla>().krollaIsStunned = false;
}

FIVEDAYS_DESCRIBE(krollaRestartReal, EnemyReturn) {
    d.field("Krolla", &krollaRestartReal::Krolla)
        .field("KrollaBody", &krollaRestartReal::KrollaBody)
        .field("KrollaStartPos1", &krollaRestartReal::KrollaStartPos1)
        .field("KrollaStartPos2", &krollaRestartReal::KrollaStartPos2)
        .field("KrollaStartPos3", &krollaRestartReal::KrollaStartPos3)
        .field("KrollaStartPos4", &krollaRestartReal::KrollaStartPos4)
        .field("krollaRagdollSpawn", &krollaRestartReal::krollaRagdollSpawn)
        .field("KrollaIsStunned", &krollaRestartReal::KrollaIsStunned);
}

}  // namespace fivedays
