/*
 * Runs the settings store on real files in temporary folders: absent keys, the lowest int, writes
 * by a child process that exits without cleanup, and a file that is not a database. Folder names
 * carry the process id, so test processes running side by side do not share state. The last test
 * checks how the data folder is chosen, through a process-wide environment variable that it unsets
 * again.
 */
#include "platform/store/settings.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Clears leftovers but does not create the folder; a test that needs it beforehand must create it.
fs::path freshFolder(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("fivedays-settings-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    return p;
}

TEST(SqliteSettings, absent_keys_read_zero_and_keys_are_case_sensitive) {
    SqliteSettings s(freshFolder("keys"));
    EXPECT_EQ(s.getInt("DifficultyData"), 0);
    s.setInt("DifficultyData", 3);
    EXPECT_EQ(s.getInt("DifficultyData"), 3);
    EXPECT_EQ(s.getInt("difficultydata"), 0);
    // The lowest int is spelled as a subtraction because 2147483648 itself does not fit an int.
    s.setInt("DifficultyData", -2147483647 - 1);
    EXPECT_EQ(s.getInt("DifficultyData"), -2147483647 - 1);
}

TEST(SqliteSettings, a_write_survives_a_killed_process) {
    fs::path folder = freshFolder("kill");
    fs::create_directories(folder);
    // The child writes and dies at once, without destructors or a flush.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto* s = new SqliteSettings(folder);
        s->setInt("introOnOff", 1);
        s->setInt("it's; DROP TABLE settings;--", 7);
        _exit(0);
    }
    int status = 0;
    // Waiting for the child's exit guarantees that both writes were issued before the store is
    // reopened.
    waitpid(pid, &status, 0);
    SqliteSettings again(folder);
    EXPECT_EQ(again.getInt("introOnOff"), 1);
    EXPECT_EQ(again.getInt("it's; DROP TABLE settings;--"), 7);
}

TEST(SqliteSettings, a_damaged_file_is_moved_aside_and_the_defaults_apply) {
    fs::path folder = freshFolder("damaged");
    fs::create_directories(folder);
    {
        // The enclosing block closes the stream, so the junk is on disk before the store opens it.
        std::ofstream junk(folder / "settings.db", std::ios::binary);
        junk << "this is not a database, and it is long enough to look like a header to nobody";
    }
    SqliteSettings s(folder);
    EXPECT_EQ(s.getInt("musikOnOff"), 0);
    s.setInt("musikOnOff", 1);
    EXPECT_EQ(s.getInt("musikOnOff"), 1);
    EXPECT_TRUE(fs::exists(folder / "settings.db.damaged-1"));
}

TEST(DataFolder, the_option_wins_over_the_environment) {
    ::setenv("FIVEDAYS_DATA_DIR", "/tmp/from-env", 1);
    EXPECT_EQ(defaultDataFolder("/tmp/from-option"), fs::path("/tmp/from-option"));
    // An empty option counts as none given.
    EXPECT_EQ(defaultDataFolder(""), fs::path("/tmp/from-env"));
    ::unsetenv("FIVEDAYS_DATA_DIR");
}

}  // namespace
