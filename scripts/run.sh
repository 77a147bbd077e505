#!/usr/bin/env bash
# Installs what is missing, builds Calvidro and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALVIDRO_TESTS=OFF -DCALVIDRO_BENCH=OFF \
  >/dev/null
cmake --build build -j"$(nproc)"
exec build/calvidro "$@"
