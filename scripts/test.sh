#!/usr/bin/env bash
# Set-up, build and every test, from a fresh checkout: the tests first, for
# the quick answer, then the RTF fuzzers for a bounded time. Both run whatever
# the other gave; the script fails when either failed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
failed=0
ctest --test-dir build --output-on-failure -j"$(nproc)" || failed=1
# Where clang with libFuzzer is installed; elsewhere it reports that it skipped.
fuzz/run.sh -t "${FUZZ_SECONDS:-20}" || failed=1
exit "$failed"
