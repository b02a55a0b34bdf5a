#pragma once
// The hide buttons of the four beds. A tap swaps the player for the bed's under-bed view (the
// player object goes inactive, so his controller and look stop; the view has its own) and hides
// the controls he cannot use down there; a second tap puts him back beside the bed, standing.
// Beds 1 to 3 tell the old enemies that he lies under them, and which bed it is, and send the
// ghost girl away; bed 4 tells nobody.
#include "platform/core/handle.hpp"
#include "platform/render/texture.hpp"
#include "platform/scene/assets.hpp"
#include "platform/scene/component.hpp"

namespace fivedays {

// What a hiding button shares: the swap of player and view, the controls and the picture.
class HidingButton : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;

    Object player;
    Object playerPosition;  // where the player comes out
    bool PlayerHiding = false;
    Object joystick, crouchButton, soundHolder, dropButtonHolder, shootButtonHolder;
    Object pickupButton, openDoorButton, mittenRing;
    platform::AssetRef<platform::render::Texture> hideTexture;
    platform::AssetRef<platform::render::Texture> UnhideTexture;
    Object button;  // the button's image
    Object btn1;    // the button

    void awake() override;
    // The picture follows PlayerHiding also when the button comes back: the end of a day under a
    // bed clears the flag while the button is away.
    void onEnable() override;
    void TaskOnClick();

protected:
    virtual void hide() = 0;
    virtual void leave() = 0;
    // The player object gives way to the hiding view.
    void swapPlayerFor(platform::GameObject& view);
    // The player comes back at `playerPosition` and the view goes.
    void bringPlayerBack(platform::GameObject& view, const platform::Vec3& localRotation);
    void showPicture();
};

// Beds 1 to 3 (bedButton, bedButton2, bedButton3): the same but for the bed's number.
class BedHideButton : public HidingButton {
public:
    Object krolla, granpa, vexandria;  // EnemyAIKrolla, EnemyAIGrandpa, EnemyAIVexandria
    Object underBed;                   // the under-bed view
    Object underBedCam;                // its camera
    Object joystickScript;             // NewJoystickScript
    Object optionButton;
    Object playerHukaKnapp;  // playerCrawl

    // 1, 2 or 3.
    virtual int bed() const = 0;

protected:
    void hide() override;
    void leave() override;

private:
    template <class F>
    void onBoth(F&& write) const;
    void tellEnemies(bool underBed) const;
};

class bedButton : public BedHideButton {
public:
    int bed() const override { return 1; }
};
class bedButton2 : public BedHideButton {
public:
    int bed() const override { return 2; }
};
class bedButton3 : public BedHideButton {
public:
    int bed() const override { return 3; }
};

// Bed 4: no enemy is told; the weapon buttons go too.
class bedButton4 : public HidingButton {
public:
    Object underBed, underBedCam;
    Object shootGunButtonHolder, throwButtonHolder;

protected:
    void hide() override;
    void leave() override;
};

}  // namespace fivedays
