#include "platform/navigation/nav_mesh_settings.hpp"

namespace platform::nav {
FIVEDAYS_REGISTER(NavMeshSettings)
}  // namespace platform::nav
