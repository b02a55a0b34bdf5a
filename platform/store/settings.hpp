#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Integers under case-sensitive keys; an absent key reads 0. Reading takes a view, so that the
// game may ask every frame without building a string.
class Settings {
public:
    virtual ~Settings() = default;
    virtual std::int32_t getInt(std::string_view key) const = 0;
    virtual void setInt(const std::string& key, std::int32_t value) = 0;
    virtual void flush() = 0;
};

// For tests and tools that must not touch the disk.
class MemorySettings : public Settings {
public:
    std::int32_t getInt(std::string_view key) const override;
    void setInt(const std::string& key, std::int32_t value) override { values_[key] = value; }
    void flush() override {}

private:
    std::map<std::string, std::int32_t, std::less<>> values_;
};

// The store on disk: SQLite in WAL mode with synchronous=FULL; every write commits at once.
//
// Opening tells apart what can go wrong, and says it once on stderr (and in `notice()`):
// - locked by another program: waits briefly, then runs on a copy in memory of what it could read;
// - cannot be written (read-only folder or file, a data folder that is a file) or read: keeps
//   what it could read in memory, and changes last until the game quits;
// - damaged (SQLite's quick_check fails): every row that still reads is copied into a fresh store,
//   and the damaged file is moved, with its -wal and -shm, to settings.db.damaged-N before
//   anything has opened it for writing (so SQLite never replays a stray WAL into it).
class SqliteSettings : public Settings {
public:
    explicit SqliteSettings(const std::filesystem::path& folder);
    ~SqliteSettings() override;

    std::int32_t getInt(std::string_view key) const override;
    void setInt(const std::string& key, std::int32_t value) override;
    void flush() override;
    const std::filesystem::path& file() const { return file_; }
    // True while the settings go to the file; false when they last only until the game quits.
    bool onDisk() const { return db_ != nullptr; }
    // What opening the store had to say (empty when it opened cleanly).
    const std::string& notice() const { return notice_; }

private:
    struct Db;
    bool openWritable(std::string& why);
    void salvageInto(const std::map<std::string, std::int32_t, std::less<>>& rows);
    std::filesystem::path moveAside(std::string& why);
    void runInMemory(std::map<std::string, std::int32_t, std::less<>> rows, const std::string& message);
    void say(const std::string& message);

    std::filesystem::path file_;
    std::unique_ptr<Db> db_;
    std::map<std::string, std::int32_t, std::less<>> memory_;  // the settings while they cannot go to the file
    std::string notice_;
};

// The data folder: the --data-dir option if given, else $FIVEDAYS_DATA_DIR, else the user's data
// folder ($XDG_DATA_HOME/fivedays or ~/.local/share/fivedays).
std::filesystem::path defaultDataFolder(const std::string& optionValue);

}  // namespace platform
