// The build refuses game code that includes a third-party engine library (the check the build
// runs before compiling the game).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/scratch_assets.hpp"

namespace {

// Runs the check over a scratch folder "player" holding one file with `include`; its exit status.
int checkGameFile(const std::string& include) {
    support::ScratchAssets tree("game-includes");
    tree.write("player/door.cpp", include + "\nint x;\n");
    std::string command = std::string("'") + FIVEDAYS_CMAKE + "' -DROOT='" + tree.root().string() +
                          "' -DFOLDERS=player -P '" + FIVEDAYS_SOURCE_DIR +
                          "/tools/check_game_includes.cmake' >/dev/null 2>&1";
    return std::system(command.c_str());
}

TEST(GameIncludes, game_code_that_includes_an_engine_library_stops_the_build) {
    for (const char* refused :
         {"#include <btBulletDynamicsCommon.h>", "#include <bullet/btBulletDynamicsCommon.h>", "#include <SDL.h>",
          "#include <SDL2/SDL.h>", "#include <GLES3/gl3.h>", "#include <EGL/egl.h>", "#include <DetourNavMesh.h>",
          "#include <recastnavigation/Recast.h>", "#include <sqlite3.h>",
          "  #  include \"platform/physics/bullet_bridge.hpp\""})
        EXPECT_NE(checkGameFile(refused), 0) << refused;
    for (const char* accepted : {"#include \"platform/physics/physics_world.hpp\"", "#include <vector>",
                                 "#include \"platform/navigation/nav_mesh_agent.hpp\"", "// #include <SDL.h> in prose"})
        EXPECT_EQ(checkGameFile(accepted), 0) << accepted;
}

}  // namespace
