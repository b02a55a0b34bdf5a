// The store under a process killed at random moments while it writes: after every kill the file
// opens clean and each key holds the value of the last write that committed, never a torn one.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/store/settings.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 7;

std::string key(int n) {
    return "kill" + std::to_string(n % kKeys);
}

// The last write the store holds: writes go 1, 2, 3 ... each to key n % kKeys.
int lastWrite(const platform::Settings& store) {
    int highest = 0;
    for (int k = 0; k < kKeys; ++k) highest = std::max(highest, store.getInt(key(k)));
    return highest;
}

// Writes on from the last write the store holds, forever.
[[noreturn]] void writeForever(const fs::path& folder) {
    platform::SqliteSettings store(folder);
    for (int n = lastWrite(store) + 1;; ++n) store.setInt(key(n), n);
}

std::string quickCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return result;
}

int killCount() {
    const char* env = std::getenv("FIVEDAYS_SETTINGS_KILLS");  // the full run takes 1000
    return env ? std::atoi(env) : 60;
}

TEST(SettingsUnderKills, every_kill_leaves_a_clean_store_holding_the_last_committed_writes) {
    const fs::path folder = fs::temp_directory_path() / ("fivedays-kills-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The game's first start made the store: a kill before the writer opens it has a file to check.
    platform::SqliteSettings{folder}.flush();
    std::mt19937 random(12345);
    int lastHighest = 0, progressed = 0;
    const int kills = killCount();
    for (int kill = 0; kill < kills; ++kill) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) writeForever(folder);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill;

        ASSERT_EQ(quickCheck(folder / "settings.db"), "ok") << "kill " << kill;
        platform::SqliteSettings store(folder);
        const int highest = lastWrite(store);
        // All writes up to `highest` committed and none after it: each key holds the last value
        // written to it up to there (0 for a key not written yet).
        for (int k = 0; k < kKeys; ++k) {
            int expected = highest - ((highest - k) % kKeys + kKeys) % kKeys;
            if (expected < 1) expected = 0;
            ASSERT_EQ(store.getInt(key(k)), expected)
                << "kill " << kill << ", key " << key(k) << ", last write " << highest;
        }
        ASSERT_GE(highest, lastHighest) << "a committed write was lost at kill " << kill;
        progressed += highest > lastHighest;
        lastHighest = highest;
    }
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    EXPECT_GT(progressed, kills / 4) << "the writer hardly got going before its kills";
    std::printf("%d kills, last committed write %d, %d kills after new writes\n", kills, lastHighest, progressed);
    fs::remove_all(folder);
}

}  // namespace
