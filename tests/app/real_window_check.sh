#!/usr/bin/env bash
# The main window as a user meets it, in a real X server under a real window
# manager (openbox): started on a clean profile it opens maximised, every
# time; so it does with a placement stored by an earlier run. Restored, it
# takes the normal bounds: the defaults, or the stored ones; the keyboard
# picture, placed from that small window's size, opens on the screen.
# Run under xvfb-run with the program's path. Exit 77: skipped.
set -euo pipefail
program="$1"

for tool in openbox xprop xwininfo xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/deps.sh installs it)"
    exit 77
  fi
done

work="$(mktemp -d)"
wm=""
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# Polls a command for up to $1 tenths of a second; true once it succeeds.
within() {
  local tenths="$1"
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
mkdir -p "$work/wm"
HOME="$work/wm" openbox --sm-disable >/dev/null 2>&1 &
wm=$!
within 100 wm_running || fail "openbox did not start"

# The program's visible windows of one kind (NORMAL, DIALOG, SPLASH), by id.
windows_of() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "_NET_WM_WINDOW_TYPE_$1" &&
      echo "$id"
  done
  return 0
}
main_id=""
find_main() {
  main_id="$(xdotool search --all --onlyvisible --pid "$pid" --name '^Talvenor Zemvik Essal' 2>/dev/null |
    head -n1)"
  [ -n "$main_id" ]
}
# The welcome box is shown modally once the main window is up: while it is on
# screen, the program's event loop runs.
welcome_shown() { [ -n "$(windows_of DIALOG)" ]; }
state() { xprop -id "$main_id" _NET_WM_STATE; }
maximised() { state | grep -q _NET_WM_STATE_MAXIMIZED_VERT && state | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }

# The client area's left, top, width and height on screen, and the height of
# the frame's part above it (the title bar).
client_box() {
  xwininfo -id "$main_id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Relative upper-left Y/ {t=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF}
    END {print x, y, w, h, t}'
}

# Double-clicks the title bar, which in openbox toggles the maximised state.
restore() {
  local x y w h t
  read -r x y w h t < <(client_box)
  xdotool mousemove $((x + w / 2)) $((y - (t + 1) / 2)) click --repeat 2 --delay 80 1
  within 30 eval '! maximised' || fail "$1: the title bar's double-click did not restore it"
}

# A window's frame on screen, "left top right bottom", with the window
# manager's frame extents around the client area.
frame_of() {
  local x y w h l r t b
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF}
    /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))"
}

# The keyboard picture, placed from the main window's size, stays on the
# screen, its title bar too.
keyboard_on_screen() {
  local welcome keyboard="" left top right bottom width height
  welcome="$(windows_of DIALOG | head -n1)"
  xdotool windowactivate --sync "$welcome" key alt+s
  find_keyboard() {
    keyboard="$(xdotool search --all --onlyvisible --pid "$pid" --name '^Keyboard Layout$' \
      2>/dev/null | head -n1)"
    [ -n "$keyboard" ] && xprop -id "$keyboard" _NET_FRAME_EXTENTS | grep -q '='
  }
  within 50 find_keyboard || fail "the welcome box's Alt+S showed no keyboard picture"
  sleep 0.2
  read -r left top right bottom < <(frame_of "$keyboard")
  read -r width height < <(xwininfo -root | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h}')
  if ((left < 0 || top < 0 || right > width || bottom > height)); then
    fail "keyboard picture from $left,$top to $right,$bottom on a screen of ${width}x$height"
  fi
  echo "keyboard picture: from $left,$top to $right,$bottom"
}

# Starts the program on the profile $1; leaves main_id set.
start() {
  local profile="$1" name="$2"
  mkdir -p "$profile/prog" "$profile/home/.config" "$profile/run"
  chmod 700 "$profile/run"
  # A copy of its own, so that the record file next to it starts out missing.
  cp "$program" "$profile/prog/talvenor"
  HOME="$profile/home" XDG_CONFIG_HOME="$profile/home/.config" \
    XDG_DATA_HOME="$profile/home/.local/share" XDG_CACHE_HOME="$profile/home/.cache" \
    XDG_STATE_HOME="$profile/home/.local/state" XDG_RUNTIME_DIR="$profile/run" \
    QT_QPA_PLATFORM=xcb "$profile/prog/talvenor" >"$profile/log" 2>&1 &
  pid=$!
  within 150 find_main || fail "$name: no main window"
  within 100 welcome_shown || fail "$name: no welcome box"
  # What the window manager does with the program's last requests.
  sleep 0.3
  maximised || fail "$name: not maximised: $(state)"
  echo "$name: maximised"
}

stop() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
}

# The frame's top-left corner and the client area's size, "left,top widthxheight".
normal_bounds() {
  local x y w h t
  read -r x y w h t < <(client_box)
  local left=$((x - $(xwininfo -id "$main_id" | awk '/Relative upper-left X/ {print $NF}')))
  echo "$left,$((y - t)) ${w}x${h}"
}

for n in 1 2 3; do
  start "$work/clean$n" "clean start $n"
  if [ "$n" = 1 ]; then
    restore "clean start"
    got="$(normal_bounds)"
    # 1000, 1000, 6500 x 6500 twips.
    [ "$got" = "67,67 433x433" ] || fail "clean start: restored to $got"
    echo "clean start: restored to $got"
    keyboard_on_screen
  fi
  stop
done

profile="$work/stored"
mkdir -p "$profile/home/.config"
printf '[Settings]\nMainLeft=1500\nMainTop=3000\nMainWidth=9000\nMainHeight=7500\n' \
  >"$profile/home/.config/Talvenor Zemvik.conf"
start "$profile" "stored placement"
restore "stored placement"
got="$(normal_bounds)"
[ "$got" = "100,200 600x500" ] || fail "stored placement: restored to $got"
echo "stored placement: restored to $got"
stop
echo "ok"
