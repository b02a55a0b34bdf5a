#pragma once

namespace platform::app {

// SIGINT and SIGTERM ask the running game to stop: the frame loops look at the request once a
// frame, so the game ends within a frame, its settings flushed, with no half-done frame. A second
// signal ends the process at once, for a game stuck before its frame loop.
void installStopHandlers();
// The signal that asked to stop, or 0.
int stopRequested();
// Forgets a request (tests).
void clearStopRequest();

}  // namespace platform::app
