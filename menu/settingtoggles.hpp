#pragma once
// The on/off options of the options screen. Each is one settings key behind one toggle: when
// created it shows the stored state (a value it does not know changes nothing), and a flip writes
// the key at once. They differ only in their row of `kSettingToggles`: the key, the stored values
// for on and off, whether the store is flushed after the write, and whether the toggle follows
// the key in every frame.
#include "platform/scene/component.hpp"
#include "platform/ui/toggle.hpp"

namespace fivedays {

struct SettingToggleRow {
    const char* key;
    int onValue;
    int offValue;
    bool flushAfterWrite;
};

class SettingToggle : public platform::Behaviour {
public:
    platform::Handle<platform::ui::Toggle> m_Toggle;

    void awake() override;
    void ToggleValueChanged();

protected:
    virtual const SettingToggleRow& row() const = 0;
    // What else follows the toggle's state (a figure shown or hidden).
    virtual void follow(bool) {}
    // Shows the stored state; a value that is neither on nor off changes nothing.
    void showStored();
};

// "vexandriaOnOff": 0 the ghost girl plays (her figure shown), 1 she is left out.
class VexandriaOnOff : public SettingToggle {
public:
    platform::Handle<platform::GameObject> vexandriaHolder;

protected:
    const SettingToggleRow& row() const override;
    void follow(bool on) override { vexandriaHolder->setActive(on); }
};

// "introOnOff": 0 the intro plays, 1 it is skipped.
class ShowIntroOrNot : public SettingToggle {
protected:
    const SettingToggleRow& row() const override;
};

// "limpingOnOff": 0 limping on, 1 off; the one option that flushes the store after writing.
class LimpingOnOff : public SettingToggle {
protected:
    const SettingToggleRow& row() const override;
};

// "fogOnOff": 1 on, 0 off; the toggle follows the key in every frame.
class FogOnOff : public SettingToggle {
public:
    void update() override { showStored(); }

protected:
    const SettingToggleRow& row() const override;
};

// "twoLocksOnOff": 1 on, 0 off; as FogOnOff.
class LocksOnOff : public SettingToggle {
public:
    void update() override { showStored(); }

protected:
    const SettingToggleRow& row() const override;
};

}  // namespace fivedays
