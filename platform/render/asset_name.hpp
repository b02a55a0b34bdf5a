#pragma once
#include <string>
#include <string_view>

namespace platform::render {

// Asset names from scene data become file names under the asset folder; a name may use letters,
// digits, spaces, '_', '-', '.' and '/' for a subfolder, but never climb out of its folder.
inline bool isSafeAssetName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.' || c == ' ' || c == '/';
        if (!ok) return false;
    }
    return true;
}

}  // namespace platform::render
