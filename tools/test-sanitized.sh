#!/bin/sh
# Installs what is missing (clang and its sanitizer runtimes as well), builds
# everything with clang++ under AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitized/, and runs every test headless.  Any report, a leak
# included, fails its test; tools/lsan.supp names the only leaks let pass,
# those a system library keeps until exit.
set -e
cd "$(dirname "$0")/.."
sh tools/deps.sh clang libclang-rt-14-dev
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B build-sanitized -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" >/dev/null
cmake --build build-sanitized -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${TMPDIR:-/tmp}/quorvale-runtime-$(id -u)"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$(pwd)/tools/lsan.supp"
cd build-sanitized && ctest --output-on-failure -j"$(nproc)"
