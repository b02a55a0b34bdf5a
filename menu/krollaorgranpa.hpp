#pragma once
#include "platform/scene/component.hpp"
#include "platform/ui/dropdown.hpp"

namespace fivedays {

// The enemy chooser of the options screen: both old enemies, the old woman only or the old man
// only ("krollagrampsboth"), with the enemy pictures to match.
class KrollaOrGranpa : public platform::Behaviour {
public:
    platform::Handle<platform::ui::Dropdown> dropdownOptions;
    platform::Handle<platform::GameObject> krolla;
    platform::Handle<platform::GameObject> granpa;
    platform::Handle<platform::GameObject> shotgunSound;

    void awake() override;
    void PlayWithKrollaGrampsOrBothOptions();
};

}  // namespace fivedays
