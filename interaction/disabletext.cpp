/*
 * Times the on-screen hints and plays three delayed messages. Once a hint is shown, newText starts
 * the count, and update adds up frame times until textTimer1 switches the whole hint group off.
 * The messages run as sequences beside that timer and share no state with it. Two tables, kPrompts
 * here and items::timedHints, decide which objects count as prompts or hints, and they drive both
 * the hiding and the described fields.
 */
#include "interaction/disabletext.hpp"

#include <array>

#include "interaction/items.hpp"
#include "platform/scene/describe.hpp"
#include "platform/time/time.hpp"

namespace fivedays {

namespace {

// Pairs a prompt's name with a pointer to its member, so one loop can reach it in whichever
// disableText it runs on.
struct Named {
    const char* name;
    disableText::Object disableText::*field;
};

// Takes both halves from one word, so name and member cannot drift apart; renaming a member also
// renames its described field.
#define FIVEDAYS_NAMED(field)       \
    Named {                         \
#field, &disableText::field \
    }
// A new prompt member needs an entry here too: without one, closeAllObjectsTexts would leave it on
// screen and it would have no described field.
constexpr std::array kPrompts = {
    FIVEDAYS_NAMED(FuseText),           FIVEDAYS_NAMED(ShotgunText),
    FIVEDAYS_NAMED(TeddyText),          FIVEDAYS_NAMED(MatchesText),
    FIVEDAYS_NAMED(firewoodText),       FIVEDAYS_NAMED(bridgecrankText),
    FIVEDAYS_NAMED(plankaText),         FIVEDAYS_NAMED(safekeyText),
    FIVEDAYS_NAMED(slingshotText),      FIVEDAYS_NAMED(stoneText),
    FIVEDAYS_NAMED(ammoText),           FIVEDAYS_NAMED(vasText),
    FIVEDAYS_NAMED(shedkeyText),        FIVEDAYS_NAMED(padlockkeyText),
    FIVEDAYS_NAMED(gencableText),       FIVEDAYS_NAMED(coconutText),
    FIVEDAYS_NAMED(weaponkeyText),      FIVEDAYS_NAMED(coinText),
    FIVEDAYS_NAMED(electricswitchText), FIVEDAYS_NAMED(trainKeyText),
    FIVEDAYS_NAMED(acceleratorText),    FIVEDAYS_NAMED(doorActivatorText),
    FIVEDAYS_NAMED(crowbarText),        FIVEDAYS_NAMED(gasvalveText),
    FIVEDAYS_NAMED(propaneText),        FIVEDAYS_NAMED(HotAirBalloonPartsText),
    FIVEDAYS_NAMED(balloonPart2_Glow),  FIVEDAYS_NAMED(propaneTank_Glow),
    FIVEDAYS_NAMED(gasvalve_Glow),      FIVEDAYS_NAMED(balloonPart3_Glow),
};
#undef FIVEDAYS_NAMED

}  // namespace

void disableText::update() {
    if (!textPickUpOn) return;
    texttimer1 += time().deltaTime();
    // The test is strict: with frames of 0.5 s the sixth brings the sum to exactly 3 and the hints
    // stay, and the seventh, at 3.5, hides them.
    if (texttimer1 > kHintSeconds) {
        textPickUpOn = false;
        textTimer1();
    }
}

void disableText::newText() {
    texttimer1 = 0;
    textPickUpOn = true;
}

void disableText::newText2() {
    texttimer2 = 0;
    textPickUpOn2 = true;
}

// Leaves textPickUpOn alone: update clears it first, while a direct call during the count only
// starts the 3 s over.
void disableText::textTimer1() {
    texttimer1 = 0;
    for (const auto& hint : items::timedHints()) (this->*hint.field)->setActive(false);
}

void disableText::closeAllObjectsTexts() {
    for (const Named& prompt : kPrompts) (this->*prompt.field)->setActive(false);
}

void disableText::startCoconutText() {
    startSequence(CoconutInHand());
}

platform::Sequence disableText::CoconutInHand() {
    co_await platform::wait(1);
    somethingInsideCoconut->setActive(true);
    co_await platform::wait(3);
    somethingInsideCoconut->setActive(false);
}

void disableText::startVexandriaGoneText() {
    startSequence(vexandriaGone());
}

platform::Sequence disableText::vexandriaGone() {
    co_await platform::wait(3);
    VexandriaGoneText->setActive(true);
    co_await platform::wait(3);
    VexandriaGoneText->setActive(false);
}

void disableText::waterFromVallgrav() {
    if (toDangerousTextOK) return;
    // Set before the sequence starts, so a second try during its 3.2 s does not start another.
    toDangerousTextOK = true;
    startSequence(tooDangerous());
}

// The sound comes on at 0.2 s and the message at 3.2 s; both are left active.
platform::Sequence disableText::tooDangerous() {
    co_await platform::wait(0.2);
    monsterSound->setActive(true);
    co_await platform::wait(3);
    itsTooDangerous->setActive(true);
}

FIVEDAYS_DESCRIBE(disableText, platform::Behaviour) {
    d.field("textPickUpOn", &disableText::textPickUpOn)
        .field("texttimer1", &disableText::texttimer1)
        .field("toDangerousTextOK", &disableText::toDangerousTextOK)
        .field("monsterSound", &disableText::monsterSound);
    for (const Named& prompt : kPrompts) d.field(prompt.name, prompt.field);
    for (const auto& hint : items::timedHints()) d.field(hint.name, hint.field);
    d.field("somethingInsideCoconut", &disableText::somethingInsideCoconut)
        .field("VexandriaGoneText", &disableText::VexandriaGoneText)
        .field("itsTooDangerous", &disableText::itsTooDangerous)
        .method("newText", &disableText::newText)
        .method("newText2", &disableText::newText2)
        .method("textTimer1", &disableText::textTimer1)
        .method("closeAllObjectsTexts", &disableText::closeAllObjectsTexts)
        .method("startCoconutText", &disableText::startCoconutText)
        .method("startVexandriaGoneText", &disableText::startVexandriaGoneText)
        .method("waterFromVallgrav", &disableText::waterFromVallgrav);
}

}  // namespace fivedays
