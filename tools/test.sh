#!/bin/sh
# Installs what is missing, builds, and runs every test headless.
set -e
cd "$(dirname "$0")/.."
sh tools/deps.sh
sh tools/build.sh
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${TMPDIR:-/tmp}/quorvale-runtime-$(id -u)"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cd build && ctest --output-on-failure -j"$(nproc)"
