#!/usr/bin/env bash
# Set-up, build and every test, from a fresh checkout.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
# The RTF fuzzers for a bounded time each, where clang with libFuzzer is installed.
fuzz/run.sh -t "${FUZZ_SECONDS:-20}"
ctest --test-dir build --output-on-failure -j"$(nproc)"
