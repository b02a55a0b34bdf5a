/*
 * Messages go to standard error until a sink is set; a repeated key is dropped even with different
 * text.
 */
#include "platform/core/log.hpp"

#include <iostream>

namespace platform {

Log::Log() : sink_([](const std::string& m) { std::cerr << "fivedays: " << m << "\n"; }) {}

void Log::errorOnce(const std::string& key, const std::string& message) {
    if (seen_.insert(key).second) error(message);
}

}  // namespace platform
