#!/usr/bin/env bash
# A malformed rule table stops the build of the program: a copy of the
# sources with one row id repeated is configured afresh, and building the
# program there fails at the table checks, naming the row's file and line,
# the table and the row, and leaves no program behind.
set -euo pipefail
src="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src"
for part in CMakeLists.txt app bench engine fuzz platform tests; do
  cp -r "$src/$part" "$work/src/"
done

# The slip: row 41 of the k key's table written as a second row 40.
table="$work/src/engine/consonants/key_k.cpp"
line="$(grep -n 'Row(41, P1 == 110' "$table" | cut -d: -f1)"
[ -n "$line" ] || { echo "FAIL: the row to change is not in key_k.cpp"; exit 1; }
sed -i 's/Row(41, P1 == 110/Row(40, P1 == 110/' "$table"

# No optimisation and no debug information: the copy is built only this far.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$work" CCACHE_NOHASHDIR=true
fi
cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=None "${launcher[@]}" >/dev/null
if cmake --build "$work/build" --target talvenor -j"${BUILD_JOBS:-4}" >"$work/log" 2>&1; then
  echo "FAIL: the program was built with a repeated row id"
  exit 1
fi
grep -q "engine/consonants/key_k.cpp:$line: KeyK row 40: id repeated in the document box" "$work/log" || {
  echo "FAIL: the build did not stop at the table checks:"
  tail -30 "$work/log"
  exit 1
}
[ ! -e "$work/build/app/talvenor" ] || { echo "FAIL: a program was left behind"; exit 1; }
echo "ok"
