/*
 * Keeps integer settings by key in an SQLite file and falls back to a map in memory when the file
 * cannot be used. Construction first inspects an existing file through a read-only connection,
 * then either opens it for writing, moves a damaged one aside and copies its readable rows into a
 * fresh store, or runs in memory. From then on a null `db_` is the sign that reads and writes go
 * to `memory_`. Each fallback or rescue leaves a message in `notice_` and on stderr. Writes go
 * through a write-ahead log, which flushing and destruction fold back into the main file.
 */
#include "platform/store/settings.hpp"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace platform {

// A key that was never set reads as 0, so callers cannot tell it from one stored as 0; the SQLite
// store answers the same way.
std::int32_t MemorySettings::getInt(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

// Owns the connection and the two statements prepared once in openWritable() and reused by
// getInt() and setInt(). The statements must be finalized before the close, because
// sqlite3_close() refuses a connection that still has some. Finalizing a null statement does
// nothing, so a half-opened Db can be destroyed too.
struct SqliteSettings::Db {
    sqlite3* handle = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    ~Db() {
        sqlite3_finalize(get);
        sqlite3_finalize(put);
        if (handle) sqlite3_close(handle);
    }
};

namespace {
namespace fs = std::filesystem;
using Rows = std::map<std::string, std::int32_t, std::less<>>;

// How long opening waits for another program that holds the store.
constexpr int kLockWaitMs = 1500;

fs::path withSuffix(fs::path p, const std::string& suffix) {
    p += suffix;
    return p;
}

// Drops the error text; a caller that needs the reason must ask the connection for it before
// making another call on it.
bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Extended result codes keep the primary code in their low byte, so the mask also catches
// variants: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
bool isLockError(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

std::string settingsCount(size_t n) {
    return std::to_string(n) + (n == 1 ? " setting" : " settings");
}

// Every row that still reads: a scan of the table, then by key through the index for rows a damaged
// page of the table hid from the scan.
void readRows(sqlite3* db, Rows& rows) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            if (const unsigned char* key = sqlite3_column_text(st, 0))
                rows[reinterpret_cast<const char*>(key)] = static_cast<std::int32_t>(sqlite3_column_int64(st, 1));
    sqlite3_finalize(st);
    std::vector<std::string> keys;
    // The name is the one SQLite gives the index behind the table's primary key. INDEXED BY makes
    // the prepare fail if that index is absent, rather than falling back to the table scan that
    // was just tried.
    if (sqlite3_prepare_v2(db, "SELECT key FROM settings INDEXED BY sqlite_autoindex_settings_1", -1, &st, nullptr) ==
        SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            if (const unsigned char* key = sqlite3_column_text(st, 0))
                keys.emplace_back(reinterpret_cast<const char*>(key));
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK) return;
    for (const std::string& key : keys) {
        // A row the scan already delivered is kept; only the keys it missed are looked up one at a
        // time, so a failed lookup loses just that row.
        if (rows.count(key)) continue;
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) rows[key] = static_cast<std::int32_t>(sqlite3_column_int64(st, 0));
    }
    sqlite3_finalize(st);
}

// What a read-only look at the file finds. A read-only connection never checkpoints, so a stray
// -wal beside the file is not written into it.
struct Reading {
    // Rows can be filled for Fine and Damaged; Locked and Unreadable leave them empty. `why` stays
    // empty for Fine and Locked.
    enum { Fine, Locked, Unreadable, Damaged } state = Fine;
    std::string why;
    Rows rows;
    bool hasTable = false;
};

// A file: URI for `file`; `fileOnly` reads the main file as it is, without its -wal and without
// locks (for a folder that cannot hold the -shm SQLite needs, and to compare with what the -wal
// makes of it).
std::string uriFor(const fs::path& file, bool fileOnly) {
    // The path becomes part of a URI, where '?' starts the parameters, '#' a fragment and '%' an
    // escape. These three are written as hex escapes, so "a#b" becomes "a%23b"; other characters
    // pass through unchanged.
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri + (fileOnly ? "?mode=ro&immutable=1" : "?mode=ro");
}

bool hasSettingsTable(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    bool found = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'settings'", -1,
                                    &st, nullptr) == SQLITE_OK &&
                 sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return found;
}

// Opens the file, runs a quick integrity check and sorts the result into a Reading. Rows are
// collected even from a damaged file, since those are what the constructor salvages. It calls
// itself at most once, because the retry passes `fileOnly` as true and that closes the branch.
Reading readOnly(const fs::path& file, bool fileOnly) {
    Reading r;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uriFor(file, fileOnly).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        r.state = Reading::Unreadable;
        // The message belongs to the connection, so it is copied before the close. The handle can
        // be null here if SQLite could not allocate one, and closing null does nothing.
        r.why = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return r;
    }
    sqlite3_busy_timeout(db, kLockWaitMs);
    sqlite3_stmt* st = nullptr;
    std::string verdict;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        // A sound database yields the single row "ok"; otherwise the rows describe problems, and
        // the first is enough to decide.
        if (rc == SQLITE_ROW) verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    if (isLockError(rc)) {
        r.state = Reading::Locked;
    } else if ((rc & 0xff) == SQLITE_READONLY && !fileOnly) {
        // No -shm can be made beside it: read the file alone.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return readOnly(file, true);
    } else if ((rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_PERM || (rc & 0xff) == SQLITE_AUTH) {
        r.state = Reading::Unreadable;
        r.why = sqlite3_errmsg(db);
    } else if (verdict != "ok") {
        r.state = Reading::Damaged;
        // An empty verdict means the check itself failed to prepare or step, so the connection's
        // error is used instead. A verdict of several lines is cut to its first to keep the notice
        // short.
        r.why = verdict.empty() ? sqlite3_errmsg(db) : verdict.substr(0, verdict.find('\n'));
    }
    sqlite3_finalize(st);
    if (r.state != Reading::Locked && r.state != Reading::Unreadable) {
        r.hasTable = hasSettingsTable(db);
        readRows(db, r.rows);
    }
    sqlite3_close(db);
    return r;
}

// What the file holds, with its -wal if there is one. A -wal that takes away the settings table
// the file alone has belongs to another database (a copied or restored folder): applying it would
// replace every setting, so the store counts as damaged and the file's own rows are kept.
Reading readStore(const fs::path& file) {
    Reading r = readOnly(file, false);
    // The second look is needed only when the combined view is sound but lacks the table and a
    // -wal is present. If the file alone has no table either, the first reading stands and
    // openWritable() creates the table later.
    if (r.state != Reading::Fine || r.hasTable || !fs::exists(withSuffix(file, "-wal"))) return r;
    Reading alone = readOnly(file, true);
    if (alone.state != Reading::Fine || !alone.hasTable) return r;
    alone.state = Reading::Damaged;
    alone.why = "its -wal belongs to another database";
    return alone;
}

}  // namespace

// Settles once which mode the store runs in. Reading comes before openWritable() because a
// writable connection may recover and checkpoint a -wal into the file, changing what should be
// inspected or kept. A file that does not exist leaves the Reading at Fine with no rows, so it
// goes straight to being created.
SqliteSettings::SqliteSettings(const fs::path& folder) : file_(folder / "settings.db") {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string store = "settings store " + file_.string();
    if (!fs::is_directory(folder)) {
        runInMemory({}, "data folder " + folder.string() + " is not a folder that can be made (" +
                            (ec ? ec.message() : std::string("a file is in the way")) +
                            "); the default settings apply and changes last until the game quits");
        return;
    }
    Reading r;
    if (fs::exists(file_)) r = readStore(file_);
    const std::string kept = settingsCount(r.rows.size());
    switch (r.state) {
        case Reading::Unreadable:
            runInMemory({},
                        store + " cannot be read (" + r.why +
                            "); left it as it is, the default settings apply and changes last until the game quits");
            return;
        case Reading::Locked:
            runInMemory({}, store +
                                " is locked by another program; left it as it is, the default settings apply "
                                "and changes last until the game quits");
            return;
        case Reading::Damaged: {
            std::string why;
            // The damaged file has to leave its name first, as openWritable() opens that same path
            // and must find nothing there to start fresh. If either step fails, the rows already
            // read still serve from memory.
            fs::path aside = moveAside(why);
            if (aside.empty()) {
                runInMemory(r.rows, store + " is damaged (" + r.why + ") and cannot be moved aside (" + why +
                                        "); running on the " + kept + " that still read, in memory");
                return;
            }
            if (!openWritable(why)) {
                runInMemory(r.rows, store + " is damaged (" + r.why + "); moved it to " + aside.string() +
                                        " but cannot make a fresh one (" + why + "); running on the " + kept +
                                        " that still read, in memory");
                return;
            }
            salvageInto(r.rows);
            say(store + " is damaged (" + r.why + "); kept " + kept +
                " that still read in a fresh store and moved "
                "the damaged file to " +
                aside.string());
            return;
        }
        case Reading::Fine:
            break;
    }
    std::string why;
    if (openWritable(why)) return;
    // The exact word "locked" is what openWritable() reports for a lock; changing it there would
    // send this case to the other message.
    if (why == "locked")
        runInMemory(r.rows, store + " is locked by another program; running on a copy in memory of its " + kept +
                                "; changes last until the game quits");
    else
        runInMemory(r.rows, store + " cannot be written (" + why + "); running on a copy in memory of its " + kept +
                                "; changes last until the game quits");
}

// Runs while the connection is still open; `db_` is released only after this body. TRUNCATE copies
// the log into the main file and cuts the -wal to zero length.
SqliteSettings::~SqliteSettings() {
    if (db_) exec(db_->handle, "PRAGMA wal_checkpoint(TRUNCATE)");
}

// On success `db_` is ready with both statements; on failure it is null again and `why` holds the
// reason, so the caller can switch to memory. The chain of steps stops at the first failure, which
// leaves that step's error on the connection for the code below. Closing it also rolls back a
// transaction left open.
bool SqliteSettings::openWritable(std::string& why) {
    db_ = std::make_unique<Db>();
    bool ok =
        sqlite3_open_v2(file_.c_str(), &db_->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    // SQLite quietly opens a file it may not write read-only.
    if (ok && sqlite3_db_readonly(db_->handle, "main") == 1) {
        why = "the file is read-only";
        db_.reset();
        return false;
    }
    if (ok) {
        sqlite3_busy_timeout(db_->handle, kLockWaitMs);
        // Taking the write lock once here tells a locked or read-only store apart now, not at
        // the first setting the player changes.
        ok = exec(db_->handle, "PRAGMA journal_mode=WAL") && exec(db_->handle, "PRAGMA synchronous=FULL") &&
             exec(db_->handle, "BEGIN IMMEDIATE") &&
             exec(db_->handle,
                  "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)") &&
             exec(db_->handle, "COMMIT") &&
             sqlite3_prepare_v2(db_->handle, "SELECT value FROM settings WHERE key = ?1", -1, &db_->get, nullptr) ==
                 SQLITE_OK &&
             sqlite3_prepare_v2(db_->handle,
                                "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                                "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                -1, &db_->put, nullptr) == SQLITE_OK;
    }
    if (ok) return true;
    if (!db_->handle)
        why = "cannot open";
    else if (isLockError(sqlite3_extended_errcode(db_->handle)))
        why = "locked";
    else
        why = sqlite3_errmsg(db_->handle);
    db_.reset();
    return false;
}

// One transaction around all rows means one commit to sync instead of one per setting. Requires an
// open `db_`, since setInt() would otherwise write to `memory_`.
void SqliteSettings::salvageInto(const Rows& rows) {
    exec(db_->handle, "BEGIN");
    for (const auto& [key, value] : rows) setInt(key, value);
    exec(db_->handle, "COMMIT");
}

// Moves the file with its -wal and -shm to the first free settings.db.damaged-N; empty on failure.
fs::path SqliteSettings::moveAside(std::string& why) {
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = withSuffix(file_, ".damaged-" + std::to_string(n));
        // All three names must be free, because a rename can replace an existing file. If only
        // settings.db.damaged-1-wal is left over, number 1 is still skipped and 2 is tried.
        if (!fs::exists(aside) && !fs::exists(withSuffix(aside, "-wal")) && !fs::exists(withSuffix(aside, "-shm")))
            break;
    }
    std::error_code ec;
    fs::rename(file_, aside, ec);
    if (ec) {
        why = ec.message();
        return {};
    }
    // The side files follow the main one under its new name: they belong to that database, and a
    // -wal left behind would sit beside the fresh store created at the old path.
    for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(withSuffix(file_, suffix))) fs::rename(withSuffix(file_, suffix), withSuffix(aside, suffix), ec);
    return aside;
}

// Clearing `db_` is what switches getInt() and setInt() over to the map.
void SqliteSettings::runInMemory(Rows rows, const std::string& message) {
    db_.reset();
    memory_ = std::move(rows);
    say(message);
}

void SqliteSettings::say(const std::string& message) {
    notice_ = message;
    std::cerr << "fivedays: " << message << "\n";
}

std::int32_t SqliteSettings::getInt(std::string_view key) const {
    if (!db_) {
        auto it = memory_.find(key);
        return it == memory_.end() ? 0 : it->second;
    }
    sqlite3_reset(db_->get);
    // SQLITE_STATIC lets SQLite use the key's bytes without copying. That holds because `key`
    // outlives the step below, and the next call binds anew before it steps.
    sqlite3_bind_text(db_->get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::int32_t value = 0;
    if (sqlite3_step(db_->get) == SQLITE_ROW) value = static_cast<std::int32_t>(sqlite3_column_int64(db_->get, 0));
    // Resetting right after the read ends the statement's read transaction; left open, it would
    // keep a checkpoint from finishing.
    sqlite3_reset(db_->get);
    return value;
}

void SqliteSettings::setInt(const std::string& key, std::int32_t value) {
    if (!db_) {
        memory_[key] = value;
        return;
    }
    // Outside an explicit transaction, as opposed to salvageInto(), each call commits by itself. A
    // failed write is reported and not thrown, and the stored value stays as it was.
    sqlite3_reset(db_->put);
    sqlite3_bind_text(db_->put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(db_->put, 2, value);
    if (sqlite3_step(db_->put) != SQLITE_DONE)
        std::cerr << "fivedays: could not store setting '" << key << "': " << sqlite3_errmsg(db_->handle) << "\n";
    sqlite3_reset(db_->put);
}

// Committed settings are already in the log; this moves them into the main file. In memory there
// is nothing to do.
void SqliteSettings::flush() {
    if (db_) exec(db_->handle, "PRAGMA wal_checkpoint(FULL)");
}

// The first source that is set and not empty wins: the option, FIVEDAYS_DATA_DIR, XDG_DATA_HOME,
// HOME, then the current folder. The first two are used exactly as given, while the others get a
// subfolder. A variable set to an empty string counts as unset, which avoids a path relative to
// wherever the program was started.
std::filesystem::path defaultDataFolder(const std::string& optionValue) {
    if (!optionValue.empty()) return optionValue;
    if (const char* env = std::getenv("FIVEDAYS_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "fivedays";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "fivedays";
    return std::filesystem::current_path() / "fivedays-data";
}

}  // namespace platform
