// An input script, read and then played into the desktop controls of an empty world.
#include "fuzz/scratch_folder.hpp"
#include "platform/app/window_input.hpp"
#include "platform/scene/world.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    platform::app::ScriptedInput script;
    try {
        script = platform::app::ScriptedInput::parse(fuzzing::text(data, size), "fuzz.txt");
    } catch (const std::exception&) {
        return 0;
    }
    platform::World world;
    platform::app::DesktopControls controls(world, platform::app::ControlMap::defaults());
    for (int frame = 0; frame < 64; ++frame) {
        script.apply(frame, controls);
        world.frame(1.0f / 60);
    }
    return 0;
}
