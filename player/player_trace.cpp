// The player's part of a run's state trace: the day, where he stands, which way he faces and
// looks, whether he is grounded, caught or hiding, and the item in his hand (its hand flag).
#include <nlohmann/json.hpp>

#include "daycycle/startnewday.hpp"
#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "interaction/inventorysystem.hpp"
#include "interaction/items.hpp"
#include "platform/app/run_trace.hpp"
#include "platform/scene/world.hpp"
#include "player/camerafollowexample.hpp"
#include "player/fpscontrollernew.hpp"

namespace fivedays {

namespace {
nlohmann::json vector(const platform::Vec3& v) {
    return {v.x, v.y, v.z};
}

// Hiding is what the hiding places tell the old enemies.
bool hiding(const platform::GameObject& obj) {
    if (auto* k = obj.getComponent<EnemyAIKrolla>(); k && (k->playerHiding || k->playerHidingNotTouch)) return true;
    if (auto* g = obj.getComponent<EnemyAIGrandpa>(); g && (g->playerHiding || g->playerHidingNotTouch)) return true;
    for (const platform::Transform* child : obj.transform().children())
        if (hiding(child->gameObject())) return true;
    return false;
}

bool hiding(platform::World& world) {
    for (const platform::GameObject* root : world.roots())
        if (!root->isTemplate() && hiding(*root)) return true;
    return false;
}

nlohmann::json itemInHand(const InventorySystem& inventory) {
    for (const items::Held& item : items::heldItems())
        if (inventory.*item.flag) return item.flagName;
    return nullptr;
}

void tracePlayer(platform::World& world, nlohmann::json& line) {
    if (auto* controller = world.find("GameController"); controller) {
        if (auto* day = controller->getComponent<StartNewDay>()) line["day"] = day->DayCounter;
        if (auto* inventory = controller->getComponent<InventorySystem>()) line["hand"] = itemInHand(*inventory);
    }
    auto* player = world.find("Player");
    auto* fps = player ? player->getComponent<FPSControllerNEW>() : nullptr;
    if (!fps) return;
    nlohmann::json p;
    p["position"] = vector(player->transform().position());
    p["heading"] = player->transform().eulerAngles().y;
    if (auto* camera = world.find("Main Camera"))
        if (auto* look = camera->getComponent<CameraFollowExample>()) p["tilt"] = look->rotationx;
    p["grounded"] = fps->PlayerIsGrounded;
    p["caught"] = fps->playerCaught;
    p["crouched"] = fps->playerCrouch;
    p["hiding"] = hiding(world);
    line["player"] = std::move(p);
}

const bool registered = platform::app::addTraceProbe(tracePlayer);
}  // namespace

}  // namespace fivedays
