/*
 * Runs the on/off options through one shared base, to which each subclass supplies a row of
 * constants. At creation the stored value goes to the toggle and on to follow; a flip goes the
 * other way, from the toggle to the store and then to follow.
 */
#include "menu/settingtoggles.hpp"

#include "platform/scene/describe.hpp"
#include "platform/store/settings.hpp"
#include "settings/keys.hpp"

namespace fivedays {

namespace {
// key, stored when on, stored when off, flush after the write
constexpr SettingToggleRow kVexandria{keys::vexandriaOnOff, 0, 1, false};
// Here 0 means on: switching on writes 0, where the same flip on kFog writes 1.
constexpr SettingToggleRow kIntro{keys::introOnOff, 0, 1, false};
constexpr SettingToggleRow kLimping{keys::limpingOnOff, 0, 1, true};
constexpr SettingToggleRow kFog{keys::fogOnOff, 1, 0, false};
constexpr SettingToggleRow kLocks{keys::twoLocksOnOff, 1, 0, false};
}  // namespace

const SettingToggleRow& VexandriaOnOff::row() const {
    return kVexandria;
}
const SettingToggleRow& ShowIntroOrNot::row() const {
    return kIntro;
}
const SettingToggleRow& LimpingOnOff::row() const {
    return kLimping;
}
const SettingToggleRow& FogOnOff::row() const {
    return kFog;
}
const SettingToggleRow& LocksOnOff::row() const {
    return kLocks;
}

void SettingToggle::awake() {
    showStored();
    m_Toggle->onValueChanged.addListener(*this, [this](bool) { ToggleValueChanged(); });
}

void SettingToggle::showStored() {
    const int stored = settings().getInt(row().key);
    // With kFog's values 1 and 0, a stored 2 returns here, before the toggle or follow is touched.
    if (stored != row().onValue && stored != row().offValue) return;
    const bool on = stored == row().onValue;
    // No listener hears this, so showing a value never writes it back; follow has to be called by
    // hand for the same reason.
    m_Toggle->setIsOnWithoutNotify(on);
    follow(on);
}

void SettingToggle::ToggleValueChanged() {
    const bool on = m_Toggle->isOn;
    settings().setInt(row().key, on ? row().onValue : row().offValue);
    if (row().flushAfterWrite) settings().flush();
    follow(on);
}

FIVEDAYS_DESCRIBE_BASE(SettingToggle, platform::Behaviour) {
    d.field("m_Toggle", &SettingToggle::m_Toggle).method("ToggleValueChanged", &SettingToggle::ToggleValueChanged);
}
FIVEDAYS_DESCRIBE(VexandriaOnOff, SettingToggle) {
    d.field("vexandriaHolder", &VexandriaOnOff::vexandriaHolder);
}
FIVEDAYS_DESCRIBE(ShowIntroOrNot, SettingToggle) {}
FIVEDAYS_DESCRIBE(LimpingOnOff, SettingToggle) {}
FIVEDAYS_DESCRIBE(FogOnOff, SettingToggle) {}
FIVEDAYS_DESCRIBE(LocksOnOff, SettingToggle) {}

}  // namespace fivedays
