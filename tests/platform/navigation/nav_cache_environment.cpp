// Every world the test program makes (scene tests included) keeps its baked nav meshes in a
// temporary folder of its own, never in the user's cache.
#include <gtest/gtest.h>

#include <cstdlib>

#include "nav_fixture.hpp"

namespace {

class NavCacheEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        folder_ = std::make_unique<fixtures::TemporaryFolder>();
        setenv("FIVEDAYS_CACHE_DIR", folder_->path().c_str(), 1);
    }
    void TearDown() override { folder_.reset(); }

private:
    std::unique_ptr<fixtures::TemporaryFolder> folder_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new NavCacheEnvironment);

}  // namespace
