#pragma once
#include "platform/scene/component.hpp"

namespace fivedays {

// The timing of the on-screen hints: a hint stays up 3 s after the last one was shown, then every
// hint goes at once. Also the three scripted messages (the coconut, the ghost girl gone, the moat
// too dangerous) and hiding every item prompt at once.
class disableText : public platform::Behaviour {
public:
    using Object = platform::Handle<platform::GameObject>;
    static constexpr float kHintSeconds = 3;

    bool textPickUpOn = false;   // the hint timer runs
    float texttimer1 = 0;        // seconds since the last hint was started
    bool textPickUpOn2 = false;  // newText2's flag and timer: nothing acts on them
    float texttimer2 = 0;
    bool toDangerousTextOK = false;  // the moat warning has been started
    Object monsterSound;             // the moat monster's sound object

    // Item prompts and outlines: the same objects as PickUpSystem's.
    Object FuseText, ShotgunText, TeddyText, MatchesText, firewoodText, bridgecrankText, plankaText, safekeyText,
        slingshotText, stoneText, ammoText, vasText, shedkeyText, padlockkeyText, gencableText, coconutText,
        weaponkeyText, coinText, electricswitchText, trainKeyText, acceleratorText, doorActivatorText, crowbarText,
        gasvalveText, propaneText, HotAirBalloonPartsText, balloonPart2_Glow, propaneTank_Glow, gasvalve_Glow,
        balloonPart3_Glow;
    // Hints, in the order textTimer1 hides them.
    Object nothingToUnlockText, NeedBridgeCrankText, ItNotWorkText, NeedFuseText, NeedFirewoodText, NeedMatchesText,
        NeedSafekeyText, CantCarryMoreText, shotgunLoadedText, needShotgunText, needShedKeyText, needPadlockKeyText,
        someKindOfPedestal, needsToBeHeavier, somethingMissingHere, gencableInPlaceGlow, cantStartGenYet,
        YouCanCutThingsText, barrelFullWaterText, VaseFullWaterText, NoElectricityText, DisgustingWaterText,
        OldCribText, NeedWeaponKeyText, firewoodInPlaceGlow, someKindOfSensorText, NeedAcoinText, needTrainKeyText,
        needAcceleratorText, TrainNoPowerText, NeedCloseDoorsText, MaybeBrakeGlassText, somethingBlockinDoorText,
        NeedCrowbarText, NeedGasValveText, NeedPropaneText, NeedHotAirBalloonPart2Text, NeedHotAirBalloonPart3Text,
        NeedMoreBallonPartsText, NeedTurnOnGasFirst;
    // The scripted messages.
    Object somethingInsideCoconut, VexandriaGoneText, itsTooDangerous;

    void update() override;

    // A hint has just been shown: (re)starts the 3 s.
    void newText();
    void newText2();
    // Hides every hint.
    void textTimer1();
    // Hides every item prompt and outline (the caught sequences).
    void closeAllObjectsTexts();
    void startCoconutText();
    platform::Sequence CoconutInHand();
    void startVexandriaGoneText();
    platform::Sequence vexandriaGone();
    // The player tried to fill a vase in the moat: the warning plays once per game scene.
    void waterFromVallgrav();
    platform::Sequence tooDangerous();
};

}  // namespace fivedays
