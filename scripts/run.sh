#!/usr/bin/env bash
# Installs what is missing, builds and starts the word processor, opening the
# one file given, if any.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -gt 1 ]; then
  echo "usage: scripts/run.sh [FILE] (one file; quote a name with spaces)" >&2
  exit 2
fi
file=()
if [ $# -eq 1 ]; then
  # The program is started from the checkout, so a relative name is made whole here.
  file=("$(realpath -m -- "$1")")
fi
"$root/scripts/deps.sh"
# Configure only a tree without a build: the build step re-configures by
# itself when a CMake file changed, and a needless configure costs seconds.
if [ ! -f "$root/build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$root/build" -j"$(nproc)" --target talvenor
exec "$root/build/app/talvenor" "${file[@]}"
