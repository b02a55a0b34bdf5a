#pragma once
// Every JSON data file of the game (scenes, prefabs, clips, materials, the asset and scene lists)
// is read here, so each is refused the same way: malformed text, nesting deeper than
// kMaxJsonDepth and a key given twice in one object (JSON libraries take the last silently) stop
// the read with `file:line:column: what`. Throws SceneError.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

// Deeper than any file we write (the game's deepest is 18), shallow enough for every recursive
// walk of a parsed value.
constexpr int kMaxJsonDepth = 128;

nlohmann::json readDataFile(const std::filesystem::path& file);
nlohmann::json parseDataText(const std::string& text, const std::string& source);

// Text from data as a message shows it: at most a line's worth, control characters blanked.
std::string excerpt(std::string_view s);

}  // namespace platform
