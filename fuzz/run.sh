#!/usr/bin/env bash
# Builds the RTF fuzzers with clang and runs each for a bounded time from the
# seed corpus and the test fixtures.
#
#   fuzz/run.sh [-b BUILD_DIR] [-j WORKERS] [-t SECONDS] [parser|reader]...
#
# -b  the clang build folder, anywhere (default: build-fuzz in the checkout);
#     the corpus each target grows is kept there, under corpus/, and so are
#     the inputs that failed, under artifacts/.
# -j  fuzzing processes per target (default 1).
# -t  seconds per target (default: FUZZ_SECONDS, else 30).
# Targets: parser (the parser alone, fast) and reader (the whole path into a
# document, back through the writer and read again); both by default.
# Does nothing when clang with libFuzzer is not installed.
set -euo pipefail
usage() {
  sed -n '5s/^# */usage: /p' "$0" >&2
  exit 2
}
build=""
workers=1
seconds="${FUZZ_SECONDS:-30}"
while getopts "b:j:t:h" opt; do
  case "$opt" in
    b) build="$OPTARG" ;;
    j) workers="$OPTARG" ;;
    t) seconds="$OPTARG" ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[[ "$workers" =~ ^[1-9][0-9]*$ ]] || usage
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || usage
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(parser reader)
for t in "${targets[@]}"; do
  [[ "$t" == parser || "$t" == reader ]] || usage
done

source_dir="$(cd "$(dirname "$0")/.." && pwd)"
# A relative folder is taken from where the script was started.
[[ -n "$build" ]] || build="$source_dir/build-fuzz"
mkdir -p -- "$build"
build="$(cd -- "$build" && pwd)"

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not installed, skipped"
  exit 0
fi
if ! cmake -S "$source_dir" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null; then
  echo "fuzz: no clang build could be configured, skipped"
  exit 0
fi
build_targets=()
for t in "${targets[@]}"; do build_targets+=(--target "rtf_${t}_fuzz"); done
if ! cmake --build "$build" "${build_targets[@]}" -j"$(nproc)" >"$build/fuzz-build.log" 2>&1; then
  if grep -q "HAVE_LIBFUZZER:INTERNAL=1" "$build/CMakeCache.txt"; then
    cat "$build/fuzz-build.log"
    exit 1
  fi
  echo "fuzz: clang has no libFuzzer here, skipped"
  exit 0
fi

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
mkdir -p "$build/artifacts"
# The parser alone meets every construct in short inputs; the whole path also
# needs documents large enough to stress the document builder.
declare -A max_len=([parser]=1024 [reader]=65536)
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  parallel=()
  [[ "$workers" -eq 1 ]] || parallel=(-fork="$workers")
  echo "fuzz: $t for ${seconds}s with $workers worker(s)"
  "$build/tests/rtf_${t}_fuzz" "${parallel[@]}" "$corpus" "$source_dir/fuzz/corpus" \
    "$source_dir/tests/platform/rtf/fixtures" \
    -dict="$source_dir/fuzz/rtf.dict" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -max_len="${max_len[$t]}" -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$t-"
done
