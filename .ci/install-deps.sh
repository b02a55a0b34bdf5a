#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need. Safe to run again.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
  build-essential cmake pkg-config git \
  libgtest-dev libgmock-dev libbenchmark-dev \
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libglm-dev libbullet-dev librecast-dev \
  nlohmann-json3-dev libsqlite3-dev libstb-dev libvorbis-dev fonts-dejavu-core libboost1.81-dev \
  python3 clang-format \
  clang libclang-rt-14-dev
