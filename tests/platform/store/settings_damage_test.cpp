/*
 * Puts a settings store into a bad state, opens it with SqliteSettings and checks what the player
 * is told and what is left on disk. A damaged file must be moved aside byte for byte while its
 * readable rows go into a fresh store; a file that is merely locked, read-only or unreadable must
 * stay where it is. In each case setting and reading a value must still work, if need be only in
 * memory. The helpers make the damage from outside, with SQLite itself, raw writes, file modes and
 * forked processes, so the tests need a POSIX system.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/store/settings.hpp"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The process id keeps test runs going on at the same time apart. Whatever an earlier use of the
// name left behind is removed first, so cases that share a name each start empty.
fs::path freshFolder(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("fivedays-damage-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Reads in binary so that the bytes come back unchanged; a file that cannot be opened gives an
// empty string.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returns nothing because the ASSERT macros need a void function. A failed one leaves only this
// function, and the caller carries on.
void sql(const fs::path& file, const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The text primary key makes SQLite keep a separate index, sqlite_autoindex_settings_1. The table
// rows hold the keys as well, so losing a page of that index loses no settings.
const char* kTable = "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);";

// A store of `rows` keys key1..keyN holding 1..N, as the game leaves it.
void writeStore(const fs::path& folder, int rows) {
    // The recursive query counts from 1 up to rows, so rows = 3 gives key1 = 1, key2 = 2 and key3
    // = 3. It starts with SELECT 1, so at least one row is written.
    sql(folder / "settings.db", std::string(kTable) +
                                    "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " +
                                    std::to_string(rows) + ") INSERT INTO settings SELECT 'key' || i, i FROM c;");
}

// Overwrites one page of `btree` (the table or its key index) with noise.
void ruinPageOf(const fs::path& file, const std::string& btree) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // Asks the dbstat table, which SQLite has only when built with it, for the pages of this tree.
    // Only leaves are taken, as a ruined inner page would cut off many leaves at once.
    std::string q = "SELECT pageno FROM dbstat WHERE name = '" + btree + "' AND pagetype = 'leaf' ORDER BY pageno";
    ASSERT_EQ(sqlite3_prepare_v2(db, q.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    std::vector<int> pages;
    while (sqlite3_step(st) == SQLITE_ROW) pages.push_back(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    // With three or more leaves, the middle one is neither the first nor the last.
    ASSERT_GT(pages.size(), 2u);
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // Pages are numbered from 1 and taken to be 4096 bytes, SQLite's default. Page 7 starts at 6 *
    // 4096 = 24576, so writing begins at 24676. The 3000 bytes end at offset 3100 within the page
    // and leave its neighbours alone.
    f.seekp(std::streamoff(pages[pages.size() / 2] - 1) * 4096 + 100);
    // A fixed seed gives the same noise, and so the same damage, on every run. The higher bits are
    // written because the low bits of such a generator repeat quickly.
    std::uint32_t noise = 12345;
    for (int i = 0; i < 3000; ++i) {
        noise = noise * 1103515245 + 12345;
        f.put(static_cast<char>(noise >> 16));
    }
}

// Counts the keys that still hold their own number. A missing key reads as 0 and cannot match,
// because i starts at 1.
int readable(const Settings& s, int rows) {
    int n = 0;
    for (int i = 1; i <= rows; ++i) n += s.getInt("key" + std::to_string(i)) == i;
    return n;
}

// Runs `check` as an ordinary user (file modes do not stop root), in a child when we are root.
std::string asOrdinaryUser(const std::function<std::string()>& check) {
    // Without root rights the check can run right here; only root can switch to another user, and
    // it does so in a child because the switch cannot be undone.
    if (::geteuid() != 0) return check();
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "no pipe";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        // The group has to change first: once the user is no longer root, the process may not
        // change its group any more.
        std::string out = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? check() : "cannot drop privileges";
        (void)!::write(pipeFds[1], out.data(), out.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string out;
    char buf[512];
    // Reading ends when the last write end is closed, which is why the parent closes its own copy
    // first; otherwise this loop would wait forever. Waiting for the child comes after, so a long
    // text cannot block it on a full pipe.
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    ::waitpid(pid, nullptr, 0);
    return out;
}

TEST(SettingsDamage, each_kind_of_damage_keeps_what_still_reads_says_what_happened_and_moves_only_a_damaged_file) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> damage;
        int kept;          // rows of key1..key2003 that still read afterwards (-1: at least most of them)
        const char* said;  // part of the notice
        bool movedAside;   // settings.db.damaged-1 holds the original bytes
        // Whether the settings are kept in a file after opening, and not just in memory.
        bool onDisk;
    };
    // Enough rows for both the table and its index to fill the more than two leaf pages that
    // ruinPageOf asks for.
    const int rows = 2003;
    // A ruined index page costs nothing, as the table still has all 2003 rows. A ruined table page
    // loses some of its rows, so no exact count is given. When the folder itself is a file, there
    // is no store to move and none can be made.
    const Case cases[] = {
        {"not a database", [](const fs::path& d) { std::ofstream(d / "settings.db") << std::string(5000, 'x'); }, 0,
         "kept 0 settings", true, true},
        {"noise on a page of the key index",
         [&](const fs::path& d) {
             writeStore(d, rows);
             ruinPageOf(d / "settings.db", "sqlite_autoindex_settings_1");
         },
         rows, "kept 2003 settings", true, true},
        {"noise on a page of the table",
         [&](const fs::path& d) {
             writeStore(d, rows);
             ruinPageOf(d / "settings.db", "settings");
         },
         -1, "settings that still read in a fresh store", true, true},
        {"the data folder is a file",
         [](const fs::path& d) {
             fs::remove_all(d);
             std::ofstream(d) << "a file";
         },
         0, "is not a folder", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path folder = freshFolder("table");
        c.damage(folder);
        // Taken before the store is opened, since opening it is what moves the file. It stays
        // empty when the folder is a file.
        std::string before = fs::is_regular_file(folder / "settings.db") ? bytesOf(folder / "settings.db") : "";
        SqliteSettings s(folder);
        EXPECT_NE(s.notice().find(c.said), std::string::npos) << s.notice();
        // A kept of -1 asks for more than 2003 * 9 / 10 = 1802 rows, by integer division.
        if (c.kept >= 0)
            EXPECT_EQ(readable(s, rows), c.kept);
        else
            EXPECT_GT(readable(s, rows), rows * 9 / 10);
        // The number in the notice must match the rows that really read back, and no such count
        // may appear when nothing was moved aside.
        EXPECT_EQ(s.notice().find("kept " + std::to_string(readable(s, rows)) + " settings") != std::string::npos,
                  c.movedAside);
        EXPECT_EQ(fs::exists(folder / "settings.db.damaged-1") && bytesOf(folder / "settings.db.damaged-1") == before,
                  c.movedAside);
        EXPECT_EQ(s.onDisk(), c.onDisk);
        // Writing must work after each kind of damage, also when there is no file behind the
        // store.
        s.setInt("musikOnOff", 1);
        EXPECT_EQ(s.getInt("musikOnOff"), 1);
        fs::remove_all(folder);
    }
}

TEST(SettingsDamage, a_damaged_store_moves_aside_with_its_wal_untouched) {
    fs::path folder = freshFolder("wal");
    writeStore(folder, 2003);
    // A WAL left by another database, as a copied or restored folder may hold.
    fs::path other = freshFolder("wal-other");
    // The database is made in a child that exits without closing it: an orderly close of the last
    // connection would copy the WAL into the database and delete it.
    pid_t pid = ::fork();
    if (pid == 0) {
        sqlite3* db = nullptr;
        sqlite3_open((other / "settings.db").c_str(), &db);
        sqlite3_exec(
            db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE t (x); INSERT INTO t VALUES (1);",
            nullptr, nullptr, nullptr);
        ::_exit(0);  // leaves its -wal behind, not checkpointed
    }
    ::waitpid(pid, nullptr, 0);
    ASSERT_TRUE(fs::exists(other / "settings.db-wal"));
    // SQLite pairs a WAL with a database by file name alone, so the sound store now has a foreign
    // WAL beside it.
    fs::copy_file(other / "settings.db-wal", folder / "settings.db-wal");
    std::string db = bytesOf(folder / "settings.db"), wal = bytesOf(folder / "settings.db-wal");

    SqliteSettings s(folder);
    EXPECT_NE(s.notice().find("belongs to another database"), std::string::npos) << s.notice();
    // All rows read, since the database itself was sound and only the WAL did not belong to it.
    EXPECT_EQ(readable(s, 2003), 2003);
    // Compared inside EXPECT_TRUE so that a failure does not print whole binary files.
    EXPECT_TRUE(bytesOf(folder / "settings.db.damaged-1") == db) << "the damaged file is set aside as it was";
    EXPECT_TRUE(bytesOf(folder / "settings.db.damaged-1-wal") == wal) << "its WAL goes with it, unapplied";
    fs::remove_all(folder);
    fs::remove_all(other);
}

TEST(SettingsDamage, a_store_locked_by_another_program_is_left_alone_and_the_game_runs_in_memory) {
    fs::path folder = freshFolder("locked");
    {
        // The inner block closes this store before the other connection takes its lock.
        SqliteSettings first(folder);
        first.setInt("DifficultyData", 3);
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "settings.db").c_str(), &holder), SQLITE_OK);
    // The transaction stays open, so the lock is held and the new value 2 is not committed while
    // the game tries to open the store.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE settings SET value = 2;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::string before = bytesOf(folder / "settings.db");
    {
        SqliteSettings s(folder);
        EXPECT_NE(s.notice().find("locked by another program"), std::string::npos) << s.notice();
        EXPECT_FALSE(s.onDisk());
        s.setInt("musikOnOff", 1);
        EXPECT_EQ(s.getInt("musikOnOff"), 1);
    }
    EXPECT_FALSE(fs::exists(folder / "settings.db.damaged-1"));
    EXPECT_TRUE(bytesOf(folder / "settings.db") == before);
    // Drops the uncommitted update, so the value 3 saved at the start is what reads back.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    SqliteSettings after(folder);
    EXPECT_EQ(after.getInt("DifficultyData"), 3);
    // The 1 was set while the store was only in memory, so it is gone; a key that was never saved
    // reads as 0.
    EXPECT_EQ(after.getInt("musikOnOff"), 0);
    fs::remove_all(folder);
}

TEST(SettingsDamage, a_store_that_cannot_be_written_or_read_is_never_called_damaged) {
    struct Case {
        const char* name;
        mode_t folderMode, fileMode;
        const char* said;
        int difficulty;  // what the game reads
    };
    // In a read-only folder the file itself could be written, but SQLite cannot create its journal
    // beside it. The first two cases still read the saved 3; with mode 000 nothing can be read and
    // the value falls back to 0.
    const Case cases[] = {
        {"read-only folder", 0555, 0644, "cannot be written", 3},
        {"read-only file", 0755, 0444, "cannot be written", 3},
        {"file of mode 000", 0755, 0000, "cannot be read", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path folder = freshFolder("modes");
        {
            // The store is made and closed while the modes still allow it.
            SqliteSettings first(folder);
            first.setInt("DifficultyData", 3);
        }
        if (::geteuid() == 0) {  // the ordinary user owns the folder and the file, as a player would
            ::chown(folder.c_str(), 65534, 65534);
            ::chown((folder / "settings.db").c_str(), 65534, 65534);
        }
        ::chmod((folder / "settings.db").c_str(), c.fileMode);
        ::chmod(folder.c_str(), c.folderMode);
        // The results are joined into one text because the check may run in a forked child, whose
        // memory and test failures do not reach this process. A full result ends like
        // "|3|1|memory".
        std::string got = asOrdinaryUser([&] {
            SqliteSettings s(folder);
            s.setInt("musikOnOff", 1);
            return s.notice() + "|" + std::to_string(s.getInt("DifficultyData")) + "|" +
                   std::to_string(s.getInt("musikOnOff")) + "|" + (s.onDisk() ? "disk" : "memory");
        });
        EXPECT_NE(got.find(c.said), std::string::npos) << got;
        // The folder's name contains "damage-" but not "damaged", so a path quoted in the notice
        // does not trip this check.
        EXPECT_EQ(got.find("damaged"), std::string::npos) << got;
        EXPECT_NE(got.find("|" + std::to_string(c.difficulty) + "|1|memory"), std::string::npos) << got;
        ::chmod(folder.c_str(), 0755);
        // The folder's mode is put back just before this, so that its contents can be looked up
        // and removed by a user who is not root.
        EXPECT_FALSE(fs::exists(folder / "settings.db.damaged-1"));
        fs::remove_all(folder);
    }
}

}  // namespace
