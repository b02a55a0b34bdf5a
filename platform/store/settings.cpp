#include "platform/store/settings.hpp"

#include <sqlite3.h>

#include <cstdlib>
#include <iostream>

namespace platform {

std::int32_t MemorySettings::getInt(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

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
bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool quickCheckPasses(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(st) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    return ok;
}
}  // namespace

SqliteSettings::SqliteSettings(const std::filesystem::path& folder) : file_(folder / "settings.db") {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (open()) return;
    moveAside(db_ && db_->handle ? sqlite3_errmsg(db_->handle) : "cannot open");
    if (!open()) {
        std::cerr << "fivedays: settings store " << file_ << " cannot be created; settings last until the game quits\n";
        db_.reset();
    }
}

SqliteSettings::~SqliteSettings() {
    if (db_) exec(db_->handle, "PRAGMA wal_checkpoint(TRUNCATE)");
}

bool SqliteSettings::open() {
    db_ = std::make_unique<Db>();
    if (sqlite3_open_v2(file_.c_str(), &db_->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db_->handle, 2000);
    if (!quickCheckPasses(db_->handle)) return false;
    if (!exec(db_->handle, "PRAGMA journal_mode=WAL") || !exec(db_->handle, "PRAGMA synchronous=FULL") ||
        !exec(db_->handle, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"))
        return false;
    return sqlite3_prepare_v2(db_->handle, "SELECT value FROM settings WHERE key = ?1", -1, &db_->get, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v2(db_->handle,
                              "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                              -1, &db_->put, nullptr) == SQLITE_OK;
}

void SqliteSettings::moveAside(const std::string& why) {
    db_.reset();
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = file_;
        aside += ".damaged-" + std::to_string(n);
        if (!std::filesystem::exists(aside)) break;
    }
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = file_;
        side += suffix;
        std::filesystem::path sideAside = aside;
        sideAside += suffix;
        std::filesystem::rename(side, sideAside, ec);
    }
    std::cerr << "fivedays: settings store " << file_ << " is damaged (" << why << "); moved it to " << aside
              << " and started with the default settings\n";
}

std::int32_t SqliteSettings::getInt(const std::string& key) const {
    if (!db_) {
        auto it = fallback_.find(key);
        return it == fallback_.end() ? 0 : it->second;
    }
    sqlite3_reset(db_->get);
    sqlite3_bind_text(db_->get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::int32_t value = 0;
    if (sqlite3_step(db_->get) == SQLITE_ROW) value = static_cast<std::int32_t>(sqlite3_column_int64(db_->get, 0));
    sqlite3_reset(db_->get);
    return value;
}

void SqliteSettings::setInt(const std::string& key, std::int32_t value) {
    if (!db_) {
        fallback_[key] = value;
        return;
    }
    sqlite3_reset(db_->put);
    sqlite3_bind_text(db_->put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(db_->put, 2, value);
    if (sqlite3_step(db_->put) != SQLITE_DONE)
        std::cerr << "fivedays: could not store setting '" << key << "': " << sqlite3_errmsg(db_->handle) << "\n";
    sqlite3_reset(db_->put);
}

void SqliteSettings::flush() {
    if (db_) exec(db_->handle, "PRAGMA wal_checkpoint(FULL)");
}

std::filesystem::path defaultDataFolder(const std::string& optionValue) {
    if (!optionValue.empty()) return optionValue;
    if (const char* env = std::getenv("FIVEDAYS_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "fivedays";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "fivedays";
    return std::filesystem::current_path() / "fivedays-data";
}

}  // namespace platform
