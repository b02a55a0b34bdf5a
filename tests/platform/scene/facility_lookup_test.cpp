#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/physics/physics_world.hpp"
#include "platform/scene/system.hpp"
#include "platform/scene/world.hpp"

using namespace platform;

namespace {
// A facility no program registers: what a world looks like when a facility's library is missing.
struct UnlinkedFacility : System {};
}  // namespace

TEST(FacilityLookup, a_registered_facility_is_the_same_instance_every_time_and_a_missing_one_is_named) {
    World world;
    EXPECT_EQ(&world.system<physics::PhysicsWorld>(), &world.system<physics::PhysicsWorld>());
    try {
        world.system<UnlinkedFacility>();
        FAIL() << "a missing facility must not be handed out";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("UnlinkedFacility"), std::string::npos) << e.what();
    }
}
