#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DFIVEDAYS_SANITIZE=ON -DFIVEDAYS_BENCH=OFF
cmake --build build-test -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build-test/fivedays --check-scene Scene
# One picture of a built-in scene, drawn offscreen (no display needed), must not be blank. Leak
# checks are off for it alone: Mesa's GL drivers keep allocations until the process exits.
SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
  build-test/fivedays --scene Scene --screenshot build-test/screenshot-Scene.png --frames 30 --size 640x360
python3 tools/check_screenshot.py build-test/screenshot-Scene.png
(cd build-test && ctest --output-on-failure -j"$jobs")
