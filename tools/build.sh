#!/usr/bin/env bash
# Configures and builds a release build into build/. VERBEX_WERROR=1 in the environment makes
# every compiler warning an error (CI sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
werror=OFF
case "${VERBEX_WERROR:-0}" in 1 | ON | on | yes | true) werror=ON ;; esac
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVERBEX_WERROR="$werror" >/dev/null
cmake --build build -j"$(nproc)"
