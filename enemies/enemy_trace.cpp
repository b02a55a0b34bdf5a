// The enemies' part of a run's state trace: for each enemy in the scene, in scene order, where
// it is, where its nav agent is heading, and its state flags.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "enemies/enemyaigrandpa.hpp"
#include "enemies/enemyaikrolla.hpp"
#include "enemies/enemyaivexandria.hpp"
#include "enemies/moatmonstercontrols.hpp"
#include "enemies/ticketrobotscript.hpp"
#include "platform/app/run_trace.hpp"
#include "platform/navigation/nav_mesh_agent.hpp"
#include "platform/scene/world.hpp"

namespace fivedays {

namespace {

// Pairs the name written to the trace with the member it reads. The two may differ: "playerNear"
// reads playerNearKrolla.
template <class Enemy>
using Flags = std::vector<std::pair<const char*, bool Enemy::*>>;

// One row per enemy kind: its component and the flags the trace shows.
struct EnemyKind {
    // Call this only after present has returned true for the same object, because it uses the
    // component without a null check.
    std::function<void(const platform::GameObject&, nlohmann::json& flags)> flags;
    std::function<bool(const platform::GameObject&)> present;
};

// Hides the enemy's type behind two plain functions, so that rows for different classes fit in one
// table. The flag list is captured by copy and lives as long as the row.
template <class Enemy>
EnemyKind kind(Flags<Enemy> flags) {
    return {[flags](const platform::GameObject& obj, nlohmann::json& out) {
                const Enemy* e = obj.getComponent<Enemy>();
                for (const auto& [name, member] : flags) out[name] = e->*member;
            },
            [](const platform::GameObject& obj) { return obj.getComponent<Enemy>() != nullptr; }};
}

// The table is built on the first call and shared afterwards. Row order matters, since collect()
// stops at the first kind that matches.
const std::vector<EnemyKind>& kinds() {
    static const std::vector<EnemyKind> table = {
        kind<EnemyAIKrolla>({{"playerNear", &EnemyAIKrolla::playerNearKrolla},
                             {"playerHiding", &EnemyAIKrolla::playerHiding},
                             {"playerHidingNotTouch", &EnemyAIKrolla::playerHidingNotTouch},
                             {"playerGetCaught", &EnemyAIKrolla::playerGetCaught},
                             {"monsterGetPlayer", &EnemyAIKrolla::monsterGetPlayer}}),
        kind<EnemyAIGrandpa>({{"playerNear", &EnemyAIGrandpa::playerNearKrolla},
                              {"playerHiding", &EnemyAIGrandpa::playerHiding},
                              {"playerHidingNotTouch", &EnemyAIGrandpa::playerHidingNotTouch},
                              {"playerGetCaught", &EnemyAIGrandpa::playerGetCaught},
                              {"monsterGetPlayer", &EnemyAIGrandpa::monsterGetPlayer},
                              {"stopWalk", &EnemyAIGrandpa::stopWalk}}),
        kind<EnemyAIVexandria>({{"NotInGame", &EnemyAIVexandria::NotInGame}}),
        kind<MoatMonsterControls>({{"huntPlayer", &MoatMonsterControls::huntPlayer}}),
        kind<TicketRobotScript>({}),
    };
    return table;
}

nlohmann::json vector(const platform::Vec3& v) {
    return {v.x, v.y, v.z};
}

// Walks the tree depth first, a parent before its children, and adds at most one entry per object.
// Inactive enemies are listed too, with "active" false.
void collect(const platform::GameObject& obj, nlohmann::json& out) {
    for (const EnemyKind& k : kinds()) {
        if (!k.present(obj)) continue;
        nlohmann::json e;
        e["name"] = obj.name();
        e["active"] = obj.activeInHierarchy();
        e["position"] = vector(obj.transform().position());
        // An enemy without an agent, or whose agent has no path, gets no "target" key at all.
        if (auto* agent = obj.getComponent<platform::nav::NavMeshAgent>(); agent && agent->hasPath())
            e["target"] = vector(agent->destination());
        // Starting from an object makes a kind without flags, such as TicketRobotScript, show {}
        // instead of null.
        nlohmann::json flags = nlohmann::json::object();
        k.flags(obj, flags);
        e["flags"] = std::move(flags);
        out.push_back(std::move(e));
        break;
    }
    // Children are searched whether or not the parent was an enemy itself.
    for (const platform::Transform* child : obj.transform().children()) collect(child->gameObject(), out);
}

void traceEnemies(platform::World& world, nlohmann::json& line) {
    // An explicit array keeps the value [] when the scene has no enemies.
    nlohmann::json enemies = nlohmann::json::array();
    for (const platform::GameObject* root : world.roots())
        if (!root->isTemplate()) collect(*root, enemies);
    line["enemies"] = std::move(enemies);
}

// Initialising this constant is what registers the probe.
const bool registered = platform::app::addTraceProbe(traceEnemies);
}  // namespace

}  // namespace fivedays
