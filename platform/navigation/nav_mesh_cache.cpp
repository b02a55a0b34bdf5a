/*
 * Keeps baked tiles on disk under a name made from a CRC-64 of the format version, settings and
 * geometry, so changed input leads to another file and not to outdated tiles. Loading checks a
 * file from the outside in, from its size through the header to the checksum, before the payload
 * is parsed; a mismatch yields no tiles and a reason, and the caller can bake afresh. Storing
 * writes the same layout to a temporary file, renames it into place and throws on failure. Numbers
 * are stored as their raw bytes in memory, so writer and reader must share byte order and type
 * sizes.
 */
#include "platform/navigation/nav_mesh_cache.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <boost/crc.hpp>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace platform::nav {

namespace {

constexpr char kMagic[8] = {'F', 'D', 'N', 'A', 'V', 'M', 'S', 'H'};
// Goes into both the key and the header. Raise it whenever putSettings or serializePayload
// changes, so files in the old layout are no longer picked up.
constexpr std::uint32_t kFormatVersion = 1;
// The largest file the loader will read; a baked house is a few megabytes.
constexpr std::uintmax_t kMaxFileSize = 512ull << 20;

using Crc64 = boost::crc_optimal<64, 0x42F0E1EBA9EA3693ull, ~0ull, ~0ull, true, true>;

void putBytes(std::string& out, const void* data, size_t size) {
    out.append(static_cast<const char*>(data), size);
}
// Copies the bytes as they lie in memory, so T must be a plain value without pointers or padding.
template <class T>
void put(std::string& out, const T& value) {
    putBytes(out, &value, sizeof value);
}

// Written field by field so that struct padding never reaches the key or the file. A new setting
// that affects the bake must be added here, or keyOf would return the same key for different
// meshes.
void putSettings(std::string& out, const BakeSettings& s) {
    put(out, s.agentRadius);
    put(out, s.agentHeight);
    put(out, s.maxClimb);
    put(out, s.maxSlope);
    put(out, s.cellSize);
    put(out, s.cellHeight);
    put(out, s.tileSize);
}

// Reads fixed-size values from a byte range, failing (not reading past the end) on truncation.
class Reader {
public:
    Reader(const char* data, size_t size) : data_(data), size_(size) {}
    template <class T>
    bool get(T& value) {
        // pos_ never passes size_, so the subtraction cannot wrap, whereas adding a large size to
        // pos_ could. The memcpy is there because values in the file are not aligned.
        if (size_ - pos_ < sizeof value) return false;
        std::memcpy(&value, data_ + pos_, sizeof value);
        pos_ += sizeof value;
        return true;
    }
    bool bytes(std::vector<unsigned char>& out, size_t count) {
        // Tested before anything is allocated, so a damaged size of four billion fails here and
        // reserves no memory.
        if (size_ - pos_ < count) return false;
        out.assign(data_ + pos_, data_ + pos_ + count);
        pos_ += count;
        return true;
    }
    const char* here() const { return data_ + pos_; }
    size_t left() const { return size_ - pos_; }

private:
    const char* data_;
    size_t size_;
    size_t pos_ = 0;
};

std::string serializeSettings(const BakeSettings& s) {
    std::string out;
    putSettings(out, s);
    return out;
}

// Leaves the settings out: they sit in the header, and parsePayload takes them from its caller.
// The order of the fields must match the reads there.
std::string serializePayload(const BakedTiles& tiles) {
    std::string out;
    putBytes(out, tiles.origin.data(), sizeof(float) * 3);
    put(out, tiles.tilesX);
    put(out, tiles.tilesZ);
    put(out, static_cast<std::uint32_t>(tiles.layers.size()));
    for (const auto& layer : tiles.layers) {
        put(out, static_cast<std::uint32_t>(layer.size()));
        putBytes(out, layer.data(), layer.size());
    }
    return out;
}

// Bounds of a usable header: the mesh takes at most 2^14 layers, and a house is far smaller than
// this many tiles or this far from the origin.
constexpr std::int32_t kMaxTilesPerSide = 1 << 12;
constexpr std::uint32_t kMaxLayers = 1u << 14;
constexpr float kMaxCoordinate = 1e7f;

// The reader is a copy, so the caller's position does not move. A matching checksum only shows
// that the bytes are as written, so the values still have to pass range checks.
std::optional<BakedTiles> parsePayload(Reader in, const BakeSettings& settings, std::string& why) {
    BakedTiles tiles;
    tiles.settings = settings;
    std::uint32_t count = 0;
    if (!in.get(tiles.origin) || !in.get(tiles.tilesX) || !in.get(tiles.tilesZ) || !in.get(count)) {
        why = "truncated header";
        return std::nullopt;
    }
    for (float v : tiles.origin)
        if (!std::isfinite(v) || std::fabs(v) > kMaxCoordinate) {
            why = "grid origin out of range";
            return std::nullopt;
        }
    if (tiles.tilesX < 1 || tiles.tilesX > kMaxTilesPerSide || tiles.tilesZ < 1 || tiles.tilesZ > kMaxTilesPerSide) {
        why = "tile count out of range";
        return std::nullopt;
    }
    // An empty bake is cheap to redo, and a cached empty mesh for geometry worth a key is suspect.
    if (count < 1 || count > kMaxLayers || count > in.left() ||
        std::uint64_t(count) > std::uint64_t(tiles.tilesX) * std::uint64_t(tiles.tilesZ) * 255) {
        why = "layer count out of range";
        return std::nullopt;
    }
    // Safe to size only now. Each layer takes at least its four size bytes, so a count above the
    // bytes left was already refused, and at most 16384 empty vectors are made.
    tiles.layers.resize(count);
    for (auto& layer : tiles.layers) {
        std::uint32_t size = 0;
        if (!in.get(size) || !in.bytes(layer, size)) {
            why = "truncated layer";
            return std::nullopt;
        }
    }
    // The layers must use up the payload exactly; leftovers mean the counts and the data disagree.
    if (in.left() != 0) {
        why = "bytes after the last layer";
        return std::nullopt;
    }
    return tiles;
}

// Writes all of `data` to `fd`; false on any failure.
bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        // write may take only part of the data, so the loop goes on from where it stopped. An
        // interrupted call is repeated, and a result of 0 counts as failure so the loop cannot
        // spin forever.
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A variable set to nothing counts as unset; both give an empty path.
std::filesystem::path fromEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? std::filesystem::path(v) : std::filesystem::path();
}

}  // namespace

// The first variable with a value wins. The dedicated one is used as it stands, while the shared
// locations get a subfolder. With none set the path is empty.
std::filesystem::path NavMeshCache::defaultFolder() {
    if (auto dir = fromEnv("FIVEDAYS_CACHE_DIR"); !dir.empty()) return dir;
    if (auto dir = fromEnv("XDG_CACHE_HOME"); !dir.empty()) return dir / "fivedays";
    if (auto dir = fromEnv("HOME"); !dir.empty()) return dir / ".cache" / "fivedays";
    return {};
}

std::uint64_t NavMeshCache::keyOf(const Geometry& geometry, const BakeSettings& settings) {
    Crc64 crc;
    crc.process_bytes(&kFormatVersion, sizeof kFormatVersion);
    std::string s = serializeSettings(settings);
    crc.process_bytes(s.data(), s.size());
    // The counts are hashed ahead of their arrays, so moving bytes from the end of one array to
    // the start of the next cannot look like the same input. The raw values count, so merely
    // reordering triangles changes the key and costs a new bake.
    const std::uint64_t vertexCount = geometry.vertices.size(), indexCount = geometry.triangles.size();
    crc.process_bytes(&vertexCount, sizeof vertexCount);
    crc.process_bytes(geometry.vertices.data(), geometry.vertices.size() * sizeof(float));
    crc.process_bytes(&indexCount, sizeof indexCount);
    crc.process_bytes(geometry.triangles.data(), geometry.triangles.size() * sizeof(int));
    return crc.checksum();
}

std::filesystem::path NavMeshCache::fileFor(std::uint64_t key) const {
    char name[40];
    // Padded to 16 hex digits, so key 0x2a gives navmesh-000000000000002a.bin. That is 28
    // characters, which fits the buffer.
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return folder_ / name;
}

// File layout: magic, format version, key, settings, payload size, payload checksum, payload.
std::optional<BakedTiles> NavMeshCache::load(std::uint64_t key, const BakeSettings& settings,
                                             std::string* whyNot) const {
    std::string why;
    auto tiles = read(key, settings, why);
    // Overwritten on success as well, with an empty string. A missing file also leaves it empty,
    // so no tiles and no reason means a plain miss, while a reason means a file was there but
    // refused.
    if (whyNot) *whyNot = why;
    return tiles;
}

std::optional<BakedTiles> NavMeshCache::read(std::uint64_t key, const BakeSettings& settings, std::string& why) const {
    const auto path = fileFor(key);
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;  // no file: nothing to say
    // Checked before the buffer is allocated, because the whole file is read into memory.
    if (size > kMaxFileSize) {
        why = "larger than any nav mesh";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) {
        why = "cannot be read";
        return std::nullopt;
    }

    Reader in(bytes.data(), bytes.size());
    char magic[sizeof kMagic];
    std::uint32_t version = 0;
    std::uint64_t storedKey = 0, payloadSize = 0, checksum = 0;
    // T is deduced as an array of eight chars, so a single get reads the whole magic.
    if (!in.get(magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
        why = "not a nav mesh cache file";
        return std::nullopt;
    }
    if (!in.get(version) || version != kFormatVersion) {
        why = "another format version";
        return std::nullopt;
    }
    // The name already carries the key; this catches a file that was renamed or copied over
    // another.
    if (!in.get(storedKey) || storedKey != key) {
        why = "made for other geometry";
        return std::nullopt;
    }
    // The settings are compared as bytes and never parsed, which works because store writes them
    // with the same putSettings.
    const std::string expectedSettings = serializeSettings(settings);
    if (in.left() < expectedSettings.size() ||
        std::memcmp(in.here(), expectedSettings.data(), expectedSettings.size()) != 0) {
        why = "baked with other settings";
        return std::nullopt;
    }
    // A second reader starts past the settings, as Reader has no way to skip.
    Reader rest(in.here() + expectedSettings.size(), in.left() - expectedSettings.size());
    // The size must match exactly, so a file with extra bytes at its end is refused like one cut
    // short.
    if (!rest.get(payloadSize) || !rest.get(checksum) || payloadSize != rest.left()) {
        why = "truncated";
        return std::nullopt;
    }
    // Covers the payload alone; the header fields before it were each compared with the value
    // expected.
    Crc64 crc;
    crc.process_bytes(rest.here(), rest.left());
    if (crc.checksum() != checksum) {
        why = "checksum does not match";
        return std::nullopt;
    }
    return parsePayload(Reader(rest.here(), rest.left()), settings, why);
}

// tiles.settings must be the settings the key was made from, or read will refuse the file later.
// Throws when the folder or file cannot be written, so a caller that can do without the cache has
// to catch it.
void NavMeshCache::store(std::uint64_t key, const BakedTiles& tiles) const {
    std::filesystem::create_directories(folder_);
    const std::string payload = serializePayload(tiles);
    Crc64 crc;
    crc.process_bytes(payload.data(), payload.size());
    std::string out;
    putBytes(out, kMagic, sizeof kMagic);
    put(out, kFormatVersion);
    put(out, key);
    putSettings(out, tiles.settings);
    put(out, static_cast<std::uint64_t>(payload.size()));
    put(out, static_cast<std::uint64_t>(crc.checksum()));
    out += payload;

    // A temporary name of our own, created exclusively and never through a link, so a file
    // planted in the cache folder cannot be written through, and two games sharing the folder
    // never write the same temporary file; the rename is atomic, so the last one wins whole.
    const auto path = fileFor(key);
    // Placed beside the final file because a rename is atomic only within one file system.
    // mkostemp replaces the six X characters in this string, which then holds the real name for
    // the rename or removal.
    std::string temporary = path.string() + ".XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        throw std::runtime_error("cannot make a temporary file in " + folder_.string() + ": " + std::strerror(errno));
    const bool written = writeAll(fd, out);
    // Closes even after a failed write so the descriptor is not leaked. Its result counts because
    // some file systems report write errors only on close.
    const bool closed = ::close(fd) == 0;
    std::error_code ec;
    if (written && closed) std::filesystem::rename(temporary, path, ec);
    if (!written || !closed || ec) {
        // Reusing ec is fine: the failure is already decided, and a failed removal would not
        // change what is thrown.
        std::filesystem::remove(temporary, ec);
        throw std::runtime_error("cannot write the nav mesh cache file " + path.string());
    }
}

}  // namespace platform::nav
