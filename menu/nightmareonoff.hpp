#pragma once
#include <vector>

#include "platform/render/texture.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"
#include "platform/ui/toggle.hpp"

namespace fivedays {

// A prop of the title scenery with a normal and a nightmare picture; it opens in the stored look.
class ChangeToNightmareColorMenu : public platform::Behaviour {
public:
    platform::AssetRef<platform::render::Texture> normalTexture;
    platform::AssetRef<platform::render::Texture> nightmareTexture;

    void awake() override;
    void NightmareOn() { showTexture(nightmareTexture); }
    void NightmareOff() { showTexture(normalTexture); }

private:
    void showTexture(const platform::AssetRef<platform::render::Texture>& texture);
};

// The nightmare option ("NightMareOnOff", 1 on): switches the title scenery's props to their
// nightmare pictures, shows the rats and, while music is on, plays the nightmare music instead.
class nightmareOnOff : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> musicHolder;
    platform::Handle<platform::GameObject> NightmareMusicHolder;
    std::vector<platform::Handle<ChangeToNightmareColorMenu>> nightmareProps;  // the 22 props
    platform::Handle<platform::GameObject> Rats;
    platform::Handle<platform::ui::Toggle> m_Toggle;  // on this object

    void awake() override;
    void update() override;
    void ToggleValueChanged(bool on);

private:
    void showLook(bool nightmare);
};

}  // namespace fivedays
