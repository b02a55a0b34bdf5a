#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace platform {

// Integers under case-sensitive keys; an absent key reads 0.
class Settings {
public:
    virtual ~Settings() = default;
    virtual std::int32_t getInt(const std::string& key) const = 0;
    virtual void setInt(const std::string& key, std::int32_t value) = 0;
    virtual void flush() = 0;
};

// For tests and tools that must not touch the disk.
class MemorySettings : public Settings {
public:
    std::int32_t getInt(const std::string& key) const override;
    void setInt(const std::string& key, std::int32_t value) override { values_[key] = value; }
    void flush() override {}

private:
    std::map<std::string, std::int32_t> values_;
};

// The store on disk: SQLite in WAL mode with synchronous=FULL; every write commits at once.
class SqliteSettings : public Settings {
public:
    // Opens (or creates) `folder`/settings.db. A damaged or unreadable file is moved aside to
    // settings.db.damaged-N with a message on stderr, and a fresh store with the defaults is used.
    explicit SqliteSettings(const std::filesystem::path& folder);
    ~SqliteSettings() override;

    std::int32_t getInt(const std::string& key) const override;
    void setInt(const std::string& key, std::int32_t value) override;
    void flush() override;
    const std::filesystem::path& file() const { return file_; }

private:
    struct Db;
    bool open();
    void moveAside(const std::string& why);
    std::filesystem::path file_;
    std::unique_ptr<Db> db_;
    std::map<std::string, std::int32_t> fallback_;  // used only if even a fresh file cannot open
};

// The data folder: the --data-dir option if given, else $FIVEDAYS_DATA_DIR, else the user's data
// folder ($XDG_DATA_HOME/fivedays or ~/.local/share/fivedays).
std::filesystem::path defaultDataFolder(const std::string& optionValue);

}  // namespace platform
