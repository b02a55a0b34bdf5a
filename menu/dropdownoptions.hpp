#pragma once
#include "platform/scene/component.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/toggle.hpp"

namespace fivedays {

// The difficulty chooser of the options screen: five toggles that act as one choice, which
// writes "DifficultyData" and keeps the enemy chooser and the enemy pictures consistent with it
// (Practice plays both enemies disarmed; Extreme always plays both).
class dropDownOptions : public platform::Behaviour {
public:
    platform::Handle<platform::ui::Toggle> easyDiffToggle;
    platform::Handle<platform::ui::Toggle> normalDiffToggle;
    platform::Handle<platform::ui::Toggle> hardDiffToggle;
    platform::Handle<platform::ui::Toggle> extremeDiffToggle;
    platform::Handle<platform::ui::Toggle> practiceDiffToggle;
    // Which level was chosen during this visit of the screen; none when it opens, so the first
    // choice always writes.
    bool easyModeOn = false;
    bool normalModeOn = false;
    bool hardModeOn = false;
    bool extremeModeOn = false;
    bool practiseModeOn = false;
    platform::Handle<platform::ui::Dropdown> KrollaGrampsBothToggle;
    platform::Handle<platform::GameObject> ChooseEnemy;
    platform::Handle<platform::GameObject> krolla;
    platform::Handle<platform::GameObject> granpa;
    platform::Handle<platform::GameObject> shotgunSound;

    void awake() override;
    void onEnable() override;
    void update() override;
    void SetEasyDiff() { choose(0); }
    void SetNormalDiff() { choose(1); }
    void SetHardDiff() { choose(2); }
    void SetExtremeDiff() { choose(3); }
    void SetPracticeDiff() { choose(4); }

private:
    void choose(int level);
    bool* modeFlag(int level);
    platform::ui::Toggle& toggle(int level) const;
    // The chosen level's toggle on, the others off (they are one choice).
    void showLevel(int level);
};

}  // namespace fivedays
