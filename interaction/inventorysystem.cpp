/*
 * Drops the item in hand and makes two small scene changes, the plank hidden at the start and the
 * safe unlocked. Both ways of dropping walk the table of held items and call drop for a set hand
 * flag. drop reaches the flag, model and template through the row's member pointers, so it needs
 * no code per item beyond the basket's marker.
 */
#include "interaction/inventorysystem.hpp"

#include "interaction/items.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/describe.hpp"

namespace fivedays {

namespace {

void drop(InventorySystem& inventory, const items::Held& item) {
    if (item.flag == &InventorySystem::handballoonbox1) inventory.balloonbox1MarkPlace->setActive(false);
    (inventory.*item.hand)->setActive(false);
    inventory.*item.flag = false;
    const platform::Transform& at = inventory.dropPoint->transform();
    platform::GameObject& copy = inventory.instantiate(*(inventory.*item.dropTemplate), at.position(), at.rotation());
    inventory.dropObject = &copy.transform();
    inventory.objectRB = copy.getComponent<platform::physics::Rigidbody>();
    // A gentle throw forward for one physics step; then it falls.
    inventory.objectRB->addRelativeForce({0, 0, inventory.dropForce}, platform::physics::ForceMode::Force);
    // Runs last, so the hook finds the flag cleared and dropObject and objectRB already set to the
    // new copy.
    if (item.dropped) item.dropped(inventory);
}

}  // namespace

void InventorySystem::awake() {
    plankaInPlace->setActive(false);
}

void InventorySystem::CheckInventory() {
    // There is no early exit: if several flags were ever set, each item would be dropped, in table
    // order.
    for (const items::Held& item : items::heldItems())
        if (this->*item.flag) drop(*this, item);
}

void InventorySystem::DropObject() {
    dropObjectButton->setActive(false);
    CheckInventory();
}

void InventorySystem::safeUnlocked() {
    startSequence(unlockSafe());
}

platform::Sequence InventorySystem::unlockSafe() {
    co_await platform::wait(0.5);
    safeDoor->setName("SafedoorUnlocked");
    pickUpButton->setActive(false);
    mittenRing->setActive(false);
}

FIVEDAYS_DESCRIBE(InventorySystem, platform::Behaviour) {
    d.field("gameController", &InventorySystem::gameController)
        .field("krolla", &InventorySystem::krolla)
        .field("granpa", &InventorySystem::granpa)
        .field("dropObjectButton", &InventorySystem::dropObjectButton)
        .field("dropPoint", &InventorySystem::dropPoint)
        .field("pickUpButton", &InventorySystem::pickUpButton)
        .field("mittenRing", &InventorySystem::mittenRing)
        .field("dropForce", &InventorySystem::dropForce)
        .field("plankaInPlace", &InventorySystem::plankaInPlace)
        .field("safeDoor", &InventorySystem::safeDoor)
        .field("balloonbox1MarkPlace", &InventorySystem::balloonbox1MarkPlace)
        .field("shotgunButton", &InventorySystem::shotgunButton)
        .field("slingshotButton", &InventorySystem::slingshotButton);
    // A new table row gets its fields here without further code: the coin's row yields handcoin,
    // coinHand and newcoin.
    for (const items::Held& item : items::heldItems())
        d.field(item.flagName, item.flag).field(item.handName, item.hand).field(item.templateName, item.dropTemplate);
    d.method("CheckInventory", &InventorySystem::CheckInventory)
        .method("DropObject", &InventorySystem::DropObject)
        .method("safeUnlocked", &InventorySystem::safeUnlocked);
}

}  // namespace fivedays
