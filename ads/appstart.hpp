#pragma once
// Start-up objects of the first scene. The advert managers of the menu do the real work; these
// only make sure the run begins with time and sound at normal, and open the menu when asked.
#include <string>

#include "platform/scene/component.hpp"

namespace fivedays {

// An older start-up component kept for the objects that carry it: when it starts, time and
// volume are normal; `ToMainMenu` opens the menu. Its advert fields are never used.
class StartTheApp : public platform::Behaviour {
public:
    std::string appKey;                                     // not used
    std::string interstitialAdUnitId;                       // not used
    platform::Handle<platform::GameObject> blackScreen;     // not used
    platform::Handle<platform::GameObject> gameController;  // not used
    bool playerStillInGame = false;
    bool playerWin = false;

    void start() override;
    void ToMainMenu();
};

// Whenever the first scene of the build (index 0) has loaded: time at normal pace, full volume,
// paused audio resumed. Loading any other scene changes nothing.
class PlayVideoAds : public platform::Behaviour {
public:
    static constexpr int kFirstScene = 0;

    void awake() override;
};

// Start-up objects with no behaviour of their own.
class MyAppStart : public platform::Behaviour {};
class NoMoreAds : public platform::Behaviour {};
class EventsScript : public platform::Behaviour {};

}  // namespace fivedays
