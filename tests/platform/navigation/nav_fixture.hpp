#pragma once
// Small worlds for navigation tests: hand-made walkable geometry, a private cache folder and a
// fixed frame time.
#include <DetourCrowd.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/navigation/nav_mesh.hpp"
#include "platform/navigation/navigation_system.hpp"
#include "platform/scene/world.hpp"

namespace fixtures {

using platform::Vec3;

// Triangles as the physics layer would hand them over: floors as quads, walls as closed boxes.
struct GeometryBuilder {
    platform::nav::Geometry geometry;

    GeometryBuilder& floor(float x0, float z0, float x1, float z1, float y = 0) {
        int base = vertex({x0, y, z0});
        vertex({x1, y, z0});
        vertex({x1, y, z1});
        vertex({x0, y, z1});
        // Counter-clockwise seen from above, so the normal points up (walkable).
        triangle(base, base + 2, base + 1);
        triangle(base, base + 3, base + 2);
        return *this;
    }
    // An axis-aligned box from `lo` to `hi`.
    GeometryBuilder& box(Vec3 lo, Vec3 hi) {
        int b = static_cast<int>(geometry.vertices.size() / 3);
        for (int i = 0; i < 8; ++i) vertex({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
        const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        for (const auto& f : faces) {
            triangle(b + f[0], b + f[1], b + f[2]);
            triangle(b + f[0], b + f[2], b + f[3]);
        }
        return *this;
    }
    int vertex(Vec3 v) {
        geometry.vertices.insert(geometry.vertices.end(), {v.x, v.y, v.z});
        return static_cast<int>(geometry.vertices.size() / 3) - 1;
    }
    void triangle(int a, int b, int c) { geometry.triangles.insert(geometry.triangles.end(), {a, b, c}); }
};

// A folder of its own under the system's temporary folder, removed afterwards.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fivedays-nav-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class NavTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    NavTest() { nav().setCacheFolder(cache.path()); }

    platform::nav::NavigationSystem& nav() { return world.system<platform::nav::NavigationSystem>(); }

    platform::nav::NavMeshAgent& agentAt(const std::string& name, Vec3 position) {
        platform::GameObject& obj = world.createObject(name);
        obj.transform().setPosition(position);
        return obj.addComponent<platform::nav::NavMeshAgent>();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) world.frame(kFrame);
    }

    // Steps until `done` holds, at most `limit` frames; returns the frames taken.
    template <class Done>
    int framesUntil(Done done, int limit = 1200) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            world.frame(kFrame);
        }
        return limit;
    }

    TemporaryFolder cache;
    platform::World world;
};

// Sets an environment variable for as long as it lives, then puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

inline float flatDistance(Vec3 a, Vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace fixtures
