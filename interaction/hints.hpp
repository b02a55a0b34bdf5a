#pragma once
// The hint timer and the item prompts belong to the prompt texts on the game controller and to the
// pick-up ray; the open button reaches them through their operations by name.
namespace platform {
class GameObject;
}

namespace fivedays::hints {

// Starts (or restarts) the 3 s after which every hint is hidden ("newText").
void startHintTimer(platform::GameObject& gameController);
// Hides the pick-up ray's prompts ("closeTexts").
void closePickUpPrompts(platform::GameObject& pickUpHolder);

}  // namespace fivedays::hints
