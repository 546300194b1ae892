#!/bin/sh
# Installs what is missing (clang and its sanitizer runtimes as well), builds
# the model's core library and its threads test with clang++ under
# ThreadSanitizer into build-tsan/, and runs the test: the model's
# arithmetic from several threads at once. Any report of a data race fails
# the run.
set -e
cd "$(dirname "$0")/.."
sh tools/deps.sh clang libclang-rt-14-dev
flags="-fsanitize=thread -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" -DKESTRUNE_STATIC=OFF \
  -DKESTRUNE_BUILD_INTERFACE=OFF >/dev/null
cmake --build build-tsan -j"$(nproc)" --target model_thread_tests
# A report ends the test at once with status 66.
TSAN_OPTIONS="halt_on_error=1 exitcode=66 report_signal_unsafe=1" \
  build-tsan/bin/model_thread_tests
