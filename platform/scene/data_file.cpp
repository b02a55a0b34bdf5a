/*
 * Turns the text of a data file into a JSON value, or throws a SceneError that names the place.
 * parseDataText first runs scanStructure over the raw text, then the JSON parser, and then reports
 * a repeated key. The scan only remembers byte offsets; lineAndColumn works out a position from
 * them when there is an error to report.
 */
#include "platform/scene/data_file.hpp"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "platform/scene/field_codec.hpp"

namespace platform {

namespace {
using nlohmann::json;

// Both numbers start at 1, and columns count bytes, not characters. For a "{", a newline, a space
// and a quote, byte 3 gives 2:2.
std::string lineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return std::to_string(line) + ":" + std::to_string(col);
}

// One linear pass over the text before it is parsed: how deep it nests (refused before anything
// recursive sees it) and the first key that appears twice in one object (refused after the parse
// has judged the syntax, as JSON libraries take the last silently).
struct Structure {
    // npos means that nothing was found.
    size_t tooDeepAt = std::string::npos;
    size_t repeatedKeyAt = std::string::npos;
    std::string repeatedKey;
};

// Works on text not yet known to be valid, so it tolerates broken syntax and leaves that to the
// parser. Strings are skipped whole, so brackets and commas inside them do not count.
Structure scanStructure(const std::string& text) {
    Structure out;
    struct Level {
        bool object;
        // True after "{" and after each comma of the object, false once its key is read, so a
        // string value is not taken for a key.
        bool expectKey;
        std::set<std::string> keys;
    };
    std::vector<Level> levels;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            // Ends on the closing quote. A backslash skips two bytes, so an escaped quote does not
            // end the string, and i may pass the end of broken text; the min below allows for
            // that.
            size_t start = i++;
            while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
            if (levels.empty() || !levels.back().object || !levels.back().expectKey) continue;
            levels.back().expectKey = false;
            std::string key = text.substr(start + 1, std::min(i, text.size()) - start - 1);
            if (key.find('\\') != std::string::npos) {
                try {
                    key = json::parse("\"" + key + "\"").get<std::string>();
                } catch (const json::exception&) {
                    continue;  // the parse reports it
                }
            }
            if (!levels.back().keys.insert(key).second && out.repeatedKeyAt == std::string::npos) {
                out.repeatedKeyAt = start;
                out.repeatedKey = key;
            }
        } else if (c == '{' || c == '[') {
            // With 128 levels open, the next bracket is refused: depth 128 passes and 129 does
            // not.
            if (levels.size() == kMaxJsonDepth) {
                out.tooDeepAt = i;
                return out;
            }
            levels.push_back({c == '{', c == '{', {}});
        } else if (c == '}' || c == ']') {
            // The kind of bracket is not compared, and a surplus one is ignored; the parser
            // rejects both.
            if (!levels.empty()) levels.pop_back();
        } else if (c == ',' && !levels.empty() && levels.back().object) {
            levels.back().expectKey = true;
        }
    }
    return out;
}

}  // namespace

// Cuts after 60 bytes and adds dots only if something was cut.
std::string excerpt(std::string_view s) {
    constexpr size_t kShown = 60;
    std::string out(s.substr(0, kShown));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    if (s.size() > kShown) out += "...";
    return out;
}

json readDataFile(const std::filesystem::path& file) {
    // Binary mode keeps line ends as they are, so byte offsets match the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SceneError(file.string() + ": cannot read the file");
    std::stringstream buf;
    buf << in.rdbuf();
    return parseDataText(buf.str(), file.string());
}

json parseDataText(const std::string& text, const std::string& source) {
    auto at = [&](size_t byte) { return source + ":" + lineAndColumn(text, byte) + ": "; };
    Structure structure = scanStructure(text);
    // Has to come before json::parse, so that text nested too deep never becomes a value.
    if (structure.tooDeepAt != std::string::npos)
        throw SceneError(at(structure.tooDeepAt) + "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    json parsed;
    try {
        parsed = json::parse(text);
    } catch (const json::parse_error& e) {
        // The parser counts bytes from 1 and uses 0 for no position, so byte 5 becomes offset 4.
        throw SceneError(at(e.byte ? e.byte - 1 : 0) + "malformed JSON: " + e.what());
    } catch (const json::exception& e) {
        // A number too large for a double: point at it.
        std::string what = e.what();
        // The library quotes the number in its message, as in "number overflow parsing '1e999'",
        // and gives no offset. The text between the quotes is searched for in the source.
        size_t quote = what.find('\'');
        size_t byte = 0;
        if (quote != std::string::npos) {
            std::string token = what.substr(quote + 1, what.find('\'', quote + 1) - quote - 1);
            // If the token is not found, npos is cut down to the end of the text.
            byte = std::min(text.find(token), text.size());
        }
        throw SceneError(at(byte) + "malformed JSON: " + what);
    }
    // Checked last so that a syntax error is reported ahead of a repeated key.
    if (structure.repeatedKeyAt != std::string::npos)
        throw SceneError(at(structure.repeatedKeyAt) + "key '" + excerpt(structure.repeatedKey) +
                         "' appears twice in one object");
    return parsed;
}

}  // namespace platform
