/*
 * Notes the first SIGINT or SIGTERM in a flag for the frame loops to poll.
 */
#include "platform/app/stop_request.hpp"

#include <csignal>
#include <initializer_list>

namespace platform::app {

namespace {
volatile std::sig_atomic_t requested = 0;

extern "C" void onStopSignal(int signal) {
    if (requested) {
        // With the default action restored, the raised signal ends the process as soon as this
        // handler returns.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    requested = signal;
}
}  // namespace

void installStopHandlers() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

int stopRequested() {
    return requested;
}

void clearStopRequest() {
    requested = 0;
}

}  // namespace platform::app
