/*
 * Runs the program with the parsed arguments; a std::invalid_argument prints its message and the
 * usage, and exits with 2.
 */
#include <iostream>

#include "platform/app/runner.hpp"

int main(int argc, char** argv) {
    try {
        auto options = platform::app::parseOptions({argv + 1, argv + argc});
        return platform::app::run(options);
    } catch (const std::invalid_argument& e) {
        std::cerr << "fivedays: " << e.what() << "\n" << platform::app::usage();
        return 2;
    }
}
