#!/usr/bin/env bash
# Checks that every C++ file matches .clang-format, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test, then builds the release build (the one
# tools/play.sh uses) and runs every test again: an order that follows memory addresses passes in
# one and fails in the other.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
tools/check_format.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DFIVEDAYS_SANITIZE=ON -DFIVEDAYS_BENCH=OFF
cmake --build build-test -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build-test/fivedays --check-scene Scene
# One picture of a built-in scene, drawn offscreen (no display needed), must not be blank. The menu
# is drawn from its first frame (the game scene opens on the intro's fade from black). Leak checks
# are off for it alone: Mesa's GL drivers keep allocations until the process exits.
SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
  build-test/fivedays --scene Menu --screenshot build-test/screenshot-Menu.png --frames 30 --size 640x360 \
  --data-dir build-test/screenshot-data
python3 tools/check_screenshot.py build-test/screenshot-Menu.png
(cd build-test && ctest --output-on-failure -j"$jobs")
cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DFIVEDAYS_BENCH=OFF
cmake --build build-rel -j"$jobs"
build-rel/fivedays --check-scene Scene
(cd build-rel && ctest --output-on-failure -j"$jobs")
# Two in-game days of random input on the sanitizer build (each day prints its seed).
tools/soak.sh 2
