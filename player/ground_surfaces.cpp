#include "player/ground_surfaces.hpp"

#include <algorithm>
#include <array>

namespace fivedays {

namespace {

struct GroundSound {
    std::string_view tag;
    StepSurface surface;
};

constexpr std::array kGroundSounds = {
    // The grounds the controller also reads for more than their sound (the moat, the platform).
    GroundSound{"floor", StepSurface::Floor},
    GroundSound{"tak", StepSurface::Floor},  // roofs
    GroundSound{"grus", StepSurface::Gravel},
    GroundSound{"vallgrav", StepSurface::Water},
    GroundSound{"mathiss", StepSurface::Floor},  // the dumbwaiter platform
    // Rooms, the attic, the balcony, bare concrete and rugs.
    GroundSound{"golv", StepSurface::Floor},
    GroundSound{"golvVind", StepSurface::Floor},
    GroundSound{"balkong", StepSurface::Floor},
    GroundSound{"concrete", StepSurface::Floor},
    GroundSound{"matta", StepSurface::Floor},
};

}  // namespace

std::optional<StepSurface> stepSurface(std::string_view groundTag) {
    auto it = std::find_if(kGroundSounds.begin(), kGroundSounds.end(),
                           [&](const GroundSound& g) { return g.tag == groundTag; });
    if (it == kGroundSounds.end()) return std::nullopt;
    return it->surface;
}

}  // namespace fivedays
