/*
 * Reads the JSON asset list into memory and compares it with the asset folder and the asset cache.
 * read either returns a complete AssetList or throws, so the other methods can rely on entries
 * whose required texts are not empty. check and unlisted gather messages instead of stopping at
 * the first bad entry. Within check the entries go first, because the pass over the "complete"
 * folders needs the set of files they name.
 */
#include "platform/scene/asset_list.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/scene/assets.hpp"
#include "platform/scene/data_file.hpp"

namespace platform {

namespace {

// A missing optional key and an optional key set to "" both give an empty string, which check
// takes as an asset without a file. The index counts from 0, so "entry 2" is the third in the
// list.
std::string text(const nlohmann::json& j, const char* key, size_t index, bool required) {
    if (!j.contains(key)) {
        if (required) throw std::runtime_error("entry " + std::to_string(index) + " has no \"" + key + "\"");
        return {};
    }
    if (!j[key].is_string() || (required && j[key].get<std::string>().empty()))
        throw std::runtime_error("entry " + std::to_string(index) + ": \"" + key + "\" must be a non-empty string");
    return j[key].get<std::string>();
}

std::string describe(const AssetList::Entry& e) {
    return e.kind + " '" + e.name + "'";
}

}  // namespace

AssetList AssetList::read(const std::filesystem::path& root) {
    AssetList list;
    list.root_ = root;
    list.file_ = root / "assets.json";
    if (!std::filesystem::is_regular_file(list.file_))
        throw std::runtime_error(list.file_.string() + ": missing (the asset list)");
    // Stays outside the try below because its messages already begin with the file path, which the
    // handlers would add a second time.
    nlohmann::json j = readDataFile(list.file_);
    // Messages thrown in this block lack the path, and the handlers put it in front. There are two
    // because the JSON library's exceptions derive from std::exception, not from
    // std::runtime_error.
    try {
        if (!j.is_object() || !j.contains("assets") || !j["assets"].is_array())
            throw std::runtime_error("expected an object with an \"assets\" list");
        for (const auto& folder : j.value("complete", nlohmann::json::array())) {
            if (!folder.is_string()) throw std::runtime_error("\"complete\" must list folder names");
            list.complete_.push_back(folder.get<std::string>());
        }
        for (size_t i = 0; i < j["assets"].size(); ++i) {
            const auto& e = j["assets"][i];
            if (!e.is_object()) throw std::runtime_error("entry " + std::to_string(i) + " is not an object");
            list.entries_.push_back({text(e, "kind", i, true), text(e, "name", i, true), text(e, "file", i, false),
                                     text(e, "source", i, true), text(e, "licence", i, true)});
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(list.file_.string() + ": " + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(list.file_.string() + ": " + e.what());
    }
    return list;
}

// Both parts must match exactly, since a sound and a mesh may share a name.
bool AssetList::lists(const std::string& kind, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.kind == kind && e.name == name; });
}

std::vector<std::string> AssetList::check(Assets& assets) const {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& what) { problems.push_back(file_.string() + ": " + what); };
    std::set<std::pair<std::string, std::string>> seen;
    std::set<std::filesystem::path> listedFiles;
    for (const Entry& e : entries_) {
        // A repeated entry is reported and still goes through the checks below.
        if (!seen.insert({e.kind, e.name}).second) problem(describe(e) + " is listed twice");
        // Without this test getByKind would throw for the unknown kind and the entry would get a
        // second message.
        if (!Assets::hasKind(e.kind)) {
            problem(describe(e) + ": no such asset kind");
            continue;
        }
        if (!e.file.empty()) {
            try {
                // With no folder and no extension, assetFile only checks the name and puts the
                // root in front. A file such as "../x.wav" throws and is reported below.
                if (!std::filesystem::is_regular_file(assetFile(root_, "", e.file, "")))
                    problem(describe(e) + ": no file '" + e.file + "'");
                // Normalised so that "sounds//a.wav" equals the path "sounds/a.wav" found on disk.
                // A set entry is made even if the file is missing.
                listedFiles.insert(std::filesystem::path(e.file).lexically_normal());
            } catch (const std::invalid_argument& ex) {
                problem(describe(e) + ": " + ex.what());
            }
        }
        // Null means the kind has no such asset, while a damaged file makes its loader throw.
        // Catching here lets the remaining entries be checked.
        try {
            if (!assets.getByKind(e.kind, e.name)) problem(describe(e) + ": not found");
        } catch (const std::exception& ex) {
            problem(describe(e) + ": " + ex.what());
        }
    }
    for (const std::string& folder : complete_) {
        std::filesystem::path dir;
        try {
            dir = assetFile(root_, "", folder, "");
        } catch (const std::invalid_argument& ex) {
            problem(std::string("\"complete\": ") + ex.what());
            continue;
        }
        // A folder that is not there holds no unlisted files, so it adds no message.
        if (!std::filesystem::is_directory(dir)) continue;
        std::vector<std::filesystem::path> files;
        // Paths are made relative to the root, the form entries use: under root "assets",
        // "assets/sounds/a.wav" becomes "sounds/a.wav".
        for (const auto& f : std::filesystem::recursive_directory_iterator(dir))
            if (f.is_regular_file()) files.push_back(f.path().lexically_relative(root_).lexically_normal());
        // Directory iteration has no fixed order; sorting keeps the messages the same from run to
        // run.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            if (listedFiles.count(f)) continue;
            // Appended piece by piece: GCC 12 at -O2 warns wrongly about `"'" + string + ...`.
            std::string what = "'";
            what += f.generic_string();
            what += "' is not listed (tools/update_asset_list.py adds it)";
            problem(what);
        }
    }
    return problems;
}

// Judges what is in the cache at the time of the call, so the scene has to be loaded first.
std::vector<std::string> AssetList::unlisted(const Assets& assets) const {
    std::vector<std::string> out;
    for (const auto& [kind, name] : assets.loaded())
        if (!lists(kind, name)) out.push_back(file_.string() + ": " + kind + " '" + name + "' is used but not listed");
    return out;
}

}  // namespace platform
