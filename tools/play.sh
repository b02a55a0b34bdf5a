#!/usr/bin/env bash
# Builds the game in release mode and plays it on its built-in scenes.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DFIVEDAYS_TESTS=OFF
cmake --build build -j"$(nproc)"
exec build/fivedays "$@"
