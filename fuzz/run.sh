#!/usr/bin/env bash
# Builds the RTF reader's fuzzer with clang and runs it for a bounded time
# (FUZZ_SECONDS, default 30) from the seed corpus and the test fixtures.
# Does nothing when clang with libFuzzer is not installed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-30}"
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not installed, skipped"
  exit 0
fi
if ! cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null; then
  echo "fuzz: no clang build could be configured, skipped"
  exit 0
fi
if ! cmake --build build-fuzz --target rtf_reader_fuzz -j"$(nproc)" >build-fuzz/fuzz-build.log 2>&1; then
  if grep -q "HAVE_LIBFUZZER:INTERNAL=1" build-fuzz/CMakeCache.txt; then
    cat build-fuzz/fuzz-build.log
    exit 1
  fi
  echo "fuzz: clang has no libFuzzer here, skipped"
  exit 0
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
ASAN_OPTIONS=detect_leaks=0 build-fuzz/tests/rtf_reader_fuzz "$work" fuzz/corpus tests/platform/rtf/fixtures \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=65536 -print_final_stats=1 \
  -artifact_prefix="build-fuzz/"
