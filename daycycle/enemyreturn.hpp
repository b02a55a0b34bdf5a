#pragma once
// The return of a knocked-out old enemy, one mechanism for both (krollaRestartReal,
// granpaRestartReal). A shot enemy lies as a ragdoll for the ragdoll time, then comes back after a
// delay that shrinks with the difficulty, at a start place drawn among those that suit the floor
// the player is on; a stunned one recovers after a time that also shrinks with the difficulty.
// When the player dies the enemy comes back at once, so every day starts with both enemies up.
// Each member keeps its own component and field names; the differences are the hooks below.
#include <array>
#include <optional>

#include "platform/scene/component.hpp"

namespace fivedays {

class OldEnemyAI;

class EnemyReturn : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;
    using Place = platform::Handle<platform::Transform>;

    static constexpr int kPlaces = 4;
    static constexpr float kArmedReturnDelay = 30;  // timerCount once a return is done
    static constexpr float kReturnedSafeTimer = 100;
    static constexpr float kReturnedAgentSpeed = 2;

    enum class Floor { Cellar, First, Second, Third };
    // The start place (1..4) for a draw (1..4) on each floor.
    using PlaceTable = std::array<std::array<int, kPlaces>, kPlaces>;

    // ---- scene ---------------------------------------------------------------------------------
    Object gameController;          // CheckExitDoors: once the player has won nobody returns
    Object starsStunned;            // shown over a stunned enemy
    float afterFadeStartTimer = 0;  // seconds the ragdoll lies before the return delay starts

    // ---- run-time state ------------------------------------------------------------------------
    float RagdolltimerCount = 0;  // time the ragdoll has lain
    float timerCount = 0;         // return delay still to run
    bool startTimer2 = false;     // the return delay runs
    float RandomNR = 0;           // the last return-place draw
    bool playerDead = false;      // the player died this day: return at once
    // The floor the player is on, kept by the floor volumes.
    bool playerOnCellarFloor = true, playerOnFirstFloor = false, playerOnSecondFloor = false,
         playerOnThirdFloor = false;
    float stunnedTimer = 0;
    bool haveFinishedSpawn = false;  // a return has been done and not yet re-armed

    void update() override;

    // The return delay after the ragdoll time, by difficulty (Practice keeps it).
    void setTime2();
    // Puts the enemy's AI into its returned state.
    void noArrow();
    // A day ends: no return delay runs, the player lives again and a return may come again.
    void endOfDay();

    // The floor the player is on (the first flag set, from the cellar up), if any.
    std::optional<Floor> playerFloor() const;
    // The return place for a draw on the player's floor; null when he is on no floor yet.
    platform::Transform* returnPlace(int number) const;

protected:
    // ---- what each member says about itself ---------------------------------------------------
    virtual const PlaceTable& placeTable() const = 0;
    virtual const Place& startPlace(int number) const = 0;  // 1..4
    virtual platform::GameObject& enemy() const = 0;
    virtual platform::GameObject& body() const = 0;
    virtual bool& ragdollWaiting() = 0;  // set by the AI when shot
    virtual bool& stunned() = 0;         // set by the AI when stunned
    // The member's own part of the end of a stun, which a return also is, and of a return.
    virtual void ownStunEnd() = 0;
    virtual void ownReturn() {}
    // The "krollagrampsboth" value under which this enemy is left out (its body stays hidden).
    virtual int leftOutWhen() const = 0;
    // Runs every frame before the return paths.
    virtual void everyFrame() {}

    bool stopped() const;
    void hideStars();

private:
    OldEnemyAI& ai() const;
    // The stun ended: `recovered` by time (the enemy also stops hunting), else cut short.
    void endAiStun(bool recovered);
    void ragdollWait(float dt);
    void returnAtDeath();
    void returnAfterDelay(float dt);
    void stun(float dt);
    void doReturn();
};

}  // namespace fivedays
