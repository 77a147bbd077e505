#!/usr/bin/env bash
# Installs what is missing, builds Calvidro with its tests and runs every test.
# CALVIDRO_SANITIZE=1 builds and tests with AddressSanitizer and UBSan in build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
dir=build
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALVIDRO_TESTS=ON -DCALVIDRO_BENCH=ON)
if [ "${CALVIDRO_SANITIZE:-0}" = 1 ]; then
  dir=build-asan
  opts=(-DCMAKE_BUILD_TYPE=Debug -DCALVIDRO_TESTS=ON -DCALVIDRO_SANITIZE=ON)
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi
cmake -S . -B "$dir" "${opts[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
# scripts/run.sh builds in the same folder without the tests: ask for them, and fail
# rather than pass when none were built.
ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$(nproc)"
