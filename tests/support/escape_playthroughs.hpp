#pragma once
// The three escapes played by the test bot through the on-screen controls, from the start bed of
// a fresh game to the congratulation and the main menu: the gate, the train and the balloon. The
// bot walks out of the locked start room and through the cellar; for the chains of other places
// (the drawbridge, the house's floors, the grounds) it is set down where the next item or fixture is. A
// playthrough is a list of named steps; it stops at the first that fails and says which, and why.
// The tests check that each one gets through; the benchmarks time them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace bots {

class PlayerBot;

class EscapePlaythrough {
public:
    struct Result {
        bool escaped = false;   // every step went through, and the game is back at the menu
        std::string stoppedAt;  // the step that failed
        std::string why;        // what it found there
        int stepsDone = 0;
    };

    // The world holds a freshly loaded "Scene" whose first day has begun (the player is up).
    explicit EscapePlaythrough(platform::World& world);
    ~EscapePlaythrough();

    Result gate();
    Result train();
    Result balloon();

    PlayerBot& bot() const { return *bot_; }

private:
    // A step returns what went wrong, or nothing.
    using Check = std::function<std::string()>;
    struct Step {
        const char* name;
        Check run;
    };
    Result play(const std::vector<Step>& steps);
    std::vector<Step> afterTheStartRoom(std::vector<Step> rest);

    platform::GameObject& at(const std::string& path) const;
    bool shown(const std::string& path) const;
    // Sets the player down with his feet at `feet` (for places whose own chain is not played).
    void placePlayer(const platform::Vec3& feet);
    // Walks to `standAt`, looks at the named thing and presses the pick-up button there.
    std::string takeOrUse(const char* name, const platform::Vec3& standAt);
    // Set down near an item, walks to it and takes it.
    std::string fetch(const char* item, const platform::Vec3& near);
    // Set down at `standAt`, looks at the socket and uses the item held on it.
    std::string fit(const char* socket, const platform::Vec3& standAt);
    std::string pressOpenAt(const char* name);
    // After the escape: the congratulation shows, then the game is at the menu within `seconds`.
    std::string congratulatedAndAtTheMenu(float seconds);

    platform::World& world_;
    std::unique_ptr<PlayerBot> bot_;
};

}  // namespace bots
