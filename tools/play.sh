#!/usr/bin/env bash
# Builds the game in release mode and plays it on its built-in scenes.
set -euo pipefail
cd "$(dirname "$0")/.."

# The game's window needs a display (the game says the same when started without one); say so
# before spending minutes on a build. Runs without a window need none.
needs_window=1
for arg in "$@"; do
  case "$arg" in
    --headless | --screenshot | --check-scene | --list-components | --help | -h) needs_window=0 ;;
  esac
done
if [[ $needs_window == 1 && -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-}" ]]; then
  echo "fivedays: no display to show the game on: play it on a desktop (X11 or Wayland), or run it without a window with --headless" >&2
  exit 1
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DFIVEDAYS_TESTS=OFF
cmake --build build -j"$(nproc)"
exec build/fivedays "$@"
