#pragma once
// The item vocabulary: the held items in the order they are dropped, the pick-up chain in the
// order the look ray recognises things, and the prompt and hint groups. Every component of the
// item family reads these tables; nothing else spells an item out.
#include <span>

#include "interaction/look_ray.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/core/handle.hpp"
#include "platform/scene/assets.hpp"

namespace platform {
class GameObject;
}

namespace fivedays {
class InventorySystem;
class PickUpSystem;
class disableText;
}  // namespace fivedays

namespace fivedays::items {

using Object = platform::Handle<platform::GameObject>;

// One held item: its hand flag, its hand model (a field on both components, the same object),
// its drop template, and what taking it or letting go of it changes elsewhere.
struct Held {
    const char* flagName;
    bool InventorySystem::*flag;
    const char* handName;
    Object InventorySystem::*hand;
    const char* templateName;
    Object InventorySystem::*dropTemplate;
    const char* pickUpHandName;
    Object PickUpSystem::*pickUpHand;
    void (*taken)(PickUpSystem&) = nullptr;       // after its hand model shows
    void (*dropped)(InventorySystem&) = nullptr;  // after its copy is made
};
std::span<const Held> heldItems();
const Held& heldItem(std::string_view flagName);

// How a row of the pick-up chain takes what it recognises.
enum class Take {
    Held,        // into the hand; the world object is destroyed
    HeldReused,  // into the hand; the world object is a reused scene object and is only hidden
    Lockpick,
    Stone,
    Shell,
    Ticket,
};

struct PickUpRow {
    look::Match test;
    Take take;
    const Held* item;              // null for things that are not held
    Object PickUpSystem::*prompt;  // null: the button and the ring only
    platform::AssetRef<platform::audio::AudioClip> PickUpSystem::*sound;
    void (*extra)(PickUpSystem&) = nullptr;  // steps of this row only, after the hand flag is set
};
std::span<const PickUpRow> pickUpChain();

// Surfaces where looking clears the prompts: nothing there can be taken or used.
bool isBareSurface(const platform::GameObject& hit);

template <class C>
struct NamedObject {
    const char* name;
    Object C::*field;
};
// The prompts and outlines hidden when prompts are cleared, in that order.
std::span<const NamedObject<PickUpSystem>> itemPrompts();
// The hints that closeTexts hides.
std::span<const NamedObject<PickUpSystem>> hints();
// Every hint, as the hint timer hides them 3 s after the last one was shown (a few of them only
// it has).
std::span<const NamedObject<disableText>> timedHints();

}  // namespace fivedays::items
