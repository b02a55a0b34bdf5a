#pragma once
#include <functional>
#include <string>
#include <unordered_set>

namespace platform {

// Engine messages (defects caught in callbacks, data problems). The game itself logs nothing in
// play. Tests install a sink to read what was reported.
class Log {
public:
    using Sink = std::function<void(const std::string&)>;
    Log();
    void setSink(Sink sink) { sink_ = std::move(sink); }
    void error(const std::string& message) { sink_(message); }
    // Reports `message` only the first time `key` is seen.
    void errorOnce(const std::string& key, const std::string& message);

private:
    Sink sink_;
    std::unordered_set<std::string> seen_;
};

}  // namespace platform
