#!/usr/bin/env bash
# The start command configures only a tree that has no build yet; later starts
# leave configuring to the build step. It opens one file, and refuses more
# before building anything. Runs a copy of the command against a
# stand-in cmake that logs its calls and a stand-in program.
set -euo pipefail
src="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/root/scripts" "$work/bin"
cp "$src/scripts/run.sh" "$work/root/scripts/run.sh"
printf '#!/usr/bin/env bash\nexit 0\n' > "$work/root/scripts/deps.sh"
cat > "$work/bin/cmake" <<'FAKE'
#!/usr/bin/env bash
echo "$*" >> "$CMAKE_LOG"
if [ "$1" = "-S" ]; then
  mkdir -p "$4" && touch "$4/CMakeCache.txt"
elif [ "$1" = "--build" ]; then
  mkdir -p "$2/app"
  printf '#!/usr/bin/env bash\necho "started $*" >> "$CMAKE_LOG"\n' > "$2/app/talvenor"
  chmod +x "$2/app/talvenor"
fi
FAKE
chmod +x "$work/bin/cmake" "$work/root/scripts/"*.sh
export CMAKE_LOG="$work/log" PATH="$work/bin:$PATH"

fail() { echo "FAIL: $*"; cat "$CMAKE_LOG"; exit 1; }
configures() { grep -c '^-S ' "$CMAKE_LOG" || true; }

"$work/root/scripts/run.sh"
[ "$(configures)" = 1 ] || fail "the first start configures once"
grep -q '^--build ' "$CMAKE_LOG" || fail "the first start builds"
grep -q '^started' "$CMAKE_LOG" || fail "the first start starts the program"

: > "$CMAKE_LOG"
"$work/root/scripts/run.sh" "some file.qxd"
[ "$(configures)" = 0 ] || fail "a start with a build in place configures again"
grep -q '^--build ' "$CMAKE_LOG" || fail "every start builds"
grep -q "^started $work/root/scripts/some file.qxd\$\|^started .*/some file.qxd\$" "$CMAKE_LOG" ||
  fail "the file reaches the program whole"
: > "$CMAKE_LOG"
if "$work/root/scripts/run.sh" some file.qxd 2> "$work/err"; then
  fail "a start with two arguments goes on"
fi
grep -q '^usage: ' "$work/err" || fail "a start with two arguments says how to start"
[ ! -s "$CMAKE_LOG" ] || fail "a start with two arguments builds or starts"
echo "ok"
