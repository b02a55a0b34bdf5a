/*
 * Maps the enemy choice to the two figures, hiding each only for the other's value.
 */
#include "menu/enemypictures.hpp"

namespace fivedays {

void showEnemyChoice(int choice, platform::GameObject& krolla, platform::GameObject& granpa) {
    if (choice < 0 || choice > 2) return;
    // Choice 1 gives krolla on and granpa off, 2 the reverse, and 0 both on.
    krolla.setActive(choice != 2);
    granpa.setActive(choice != 1);
}

}  // namespace fivedays
