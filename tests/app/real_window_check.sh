#!/usr/bin/env bash
# The main window as a user meets it, in a real X server under a real window
# manager (openbox): started on a clean profile it opens maximised, every
# time; so it does with a placement stored by an earlier run. Restored, it
# takes the normal bounds: the defaults, or the stored ones; the keyboard
# picture, placed from that small window's size, opens on the screen. The
# first message box of a fresh process (the command-line error over the
# splash, Tech Support, Help > Contents) stands centred over its owner, frame
# and all, inside the work area; every dialog and box asks for a fixed frame.
# A message box opened while the Find/Replace dialog (topmost) is on screen
# stands above it, wholly uncovered. After the keyboard picture's Close and
# the tutorial question's hint or error, keys type into the document.
#
# Run with the program's path and the name of one group of the checks (the
# `group_` functions at the end); each group is a ctest entry of its own, and
# entries run side by side. So a run has everything of its own: its X server, on a
# display number the server picks itself, with a cookie only this run holds;
# its window manager; and one temporary folder for the home, configuration,
# cache and temporary files of every process it starts. Exit 77: skipped.
set -euo pipefail
program="$1"
group="${2:-}"

for tool in Xvfb xauth mcookie openbox xprop xwininfo xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/deps.sh installs it)"
    exit 77
  fi
done

work="$(mktemp -d)"
xserver=""
wm=""
pid=""
watchdog=""
# Ends what the run started, the program first and the server last; the
# status a process ends with on the signal is no failure of the run.
cleanup() {
  set +e
  local p
  for p in "$pid" "$wm" "$xserver" "$watchdog"; do
    [ -n "$p" ] && kill "$p" 2>/dev/null && wait "$p" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

mkdir -p "$work/home/.config" "$work/home/.cache" "$work/home/.local/share" \
  "$work/home/.local/state" "$work/run" "$work/tmp"
chmod 700 "$work/run"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
  XDG_CACHE_HOME="$work/home/.cache" XDG_DATA_HOME="$work/home/.local/share" \
  XDG_STATE_HOME="$work/home/.local/state" XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp"
unset SESSION_MANAGER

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
  fixed_frame "keyboard picture" "$keyboard" close title
  # The Zemvik line, under the picture at the window's bottom-left, opens
  # the Zemvik picture in the keyboard picture's place.
  local zemvik client
  client="$(xwininfo -id "$keyboard" | awk '/Height:/ {print $NF}')"
  xdotool mousemove --window "$keyboard" 30 $((client - 15)) click 1
  zemvik="$(await "Zemvik")" || fail "the Zemvik line showed no Zemvik picture"
  fixed_frame "Zemvik picture" "$zemvik" none title
}

# Starts the program on the profile $1 with the arguments after it; leaves
# pid set.
launch() {
  local profile="$1"
  shift
  mkdir -p "$profile/prog" "$profile/home/.config" "$profile/run"
  chmod 700 "$profile/run"
  # A copy of its own, so that the record file next to it starts out missing.
  cp "$program" "$profile/prog/talvenor"
  HOME="$profile/home" XDG_CONFIG_HOME="$profile/home/.config" \
    XDG_DATA_HOME="$profile/home/.local/share" XDG_CACHE_HOME="$profile/home/.cache" \
    XDG_STATE_HOME="$profile/home/.local/state" XDG_RUNTIME_DIR="$profile/run" \
    QT_QPA_PLATFORM=xcb "$profile/prog/talvenor" "$@" >"$profile/log" 2>&1 &
  pid=$!
}

# Starts the program on the profile $1; leaves main_id set.
start() {
  local profile="$1" name="$2"
  launch "$profile"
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

# The program's visible window titled $1 (of the type $2 where given).
named() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] || continue
    if [ -n "${2:-}" ]; then
      xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "_NET_WM_WINDOW_TYPE_$2" || continue
    fi
    echo "$id"
    return 0
  done
  return 0
}

# Waits up to ten seconds for the window titled $1 (of the type $2) to be
# framed by the window manager, and a moment for what the program does with
# it then; prints its id.
await() {
  local id i
  for ((i = 0; i < 100; i++)); do
    id="$(named "$1" "${2:-}")"
    if [ -n "$id" ] && xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; then
      sleep 0.3
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# The screen's work area, "left top right bottom".
work_area() {
  xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{print $1, $2, $1 + $3, $2 + $4}'
}

# Whether the message box $1 lies, frame and all, in the work area, centred
# over the frame "left top right bottom" $2; leaves where it lies in `placed`.
placed=""
centred_over() {
  local l t r b al at ar ab ol ot or ob
  read -r l t r b < <(frame_of "$1")
  read -r al at ar ab < <(work_area)
  read -r ol ot or ob <<<"$2"
  placed="from $l,$t to $r,$b, over $ol,$ot to $or,$ob in the work area $al,$at to $ar,$ab"
  local dx=$(((l + r) - (ol + or))) dy=$(((t + b) - (ot + ob)))
  ((l >= al && t >= at && r <= ar && b <= ab && dx >= -4 && dx <= 4 && dy >= -4 && dy <= 4))
}

# The message box $2 is centred over the frame $3 (its owner's, or the work
# area) once the window manager has framed it and the program has placed it
# for its frame: within the five seconds the program goes on placing it for,
# and a moment, on a busy machine too.
placed_over() {
  within 60 centred_over "$2" "$3" || fail "$1: the box's frame $placed"
  echo "$1: $placed"
}

# The window $2 asks the window manager for a fixed frame: moved, never
# resized, minimised or maximised; closed only where $3 is "close", with a
# title bar only where $4 is "title". The window manager allows it no
# resizing or maximising either. (Openbox draws its minimise, maximise and
# close buttons on every title bar whatever the hints say.)
fixed_frame() {
  local name="$1" id="$2" close="$3" title="$4" want hints actions
  case "$close $title" in
    "close title") want="0x3, 0x24, 0x1a, 0x0, 0x0" ;;
    "none title") want="0x3, 0x4, 0xa, 0x0, 0x0" ;;
    *) want="0x3, 0x4, 0x2, 0x0, 0x0" ;;
  esac
  hints="$(xprop -id "$id" _MOTIF_WM_HINTS | sed 's/.*= //')"
  [ "$hints" = "$want" ] || fail "$name: Motif hints $hints, not $want"
  actions="$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)"
  if grep -qE '_NET_WM_ACTION_(RESIZE|MAXIMIZE)' <<<"$actions"; then
    fail "$name: the window manager allows $actions"
  fi
  echo "$name: a fixed frame ($close, $title)"
}

# Each message box placed over its owner the first time in a fresh process.
welcome_closed() {
  local welcome
  welcome="$(windows_of DIALOG | head -n1)"
  xdotool windowactivate --sync "$welcome" key alt+c
  within 50 eval '[ -z "$(windows_of DIALOG)" ]' || fail "$1: the welcome box stayed"
  # Keys sent before the window manager gives the main window the focus
  # again are lost: on a loaded machine a Ctrl+F once opened nothing.
  within 50 eval '[ "$(xdotool getactivewindow 2>/dev/null)" = "$main_id" ]' ||
    fail "$1: after the welcome box the active window is $(xdotool getactivewindow getwindowname 2>/dev/null)"
}

# A field of an xwd dump's header: big-endian, four bytes at an offset.
xwd_field() {
  od -An -tu1 -j "$2" -N4 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}'
}
# The bytes that differ between two dumps of one window in its upper half.
upper_half_differs() {
  local start bpl rows
  start=$(($(xwd_field "$1" 0) + 12 * $(xwd_field "$1" 76)))
  bpl="$(xwd_field "$1" 48)"
  rows=$(($(xwd_field "$1" 20) / 2))
  { cmp -l "$1" "$2" || true; } | awk -v s="$start" -v b="$bpl" -v r="$rows" \
    '$1 > s && int(($1 - 1 - s) / b) < r' | wc -l
}
# What the document window shows after an edit that joins lines is what it
# shows once View > Refresh (F5) has painted it all again: four lines, the
# first two selected and deleted. The window is read with xwd as the X server
# holds it, before and after F5, and its upper half compared (the status
# bar's clock ticks below); the caret may blink between the two reads, a few
# dozen bytes, where a line left standing differs by thousands.
# With the Find/Replace dialog open (topmost, at the screen's centre), File >
# New on an open document shows its message box above the dialog in the
# window manager's stacking order, and no window of the program above the
# box covers any pixel of its frame.
box_above_find() {
  local find box order rank_find="" rank_box="" i id l t r b bl bt br bb
  start "$work/above" "box above the dialog"
  welcome_closed "box above the dialog"
  xdotool key ctrl+f
  find="$(await "Talvenor Find/Replace" UTILITY)" || fail "box above the dialog: no Find/Replace dialog"
  xdotool windowactivate --sync "$main_id" key ctrl+n
  box="$(await "New window" DIALOG)" || fail "File > New: no message box"
  # Bottom to top.
  read -r -a order < <(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  for i in "${!order[@]}"; do
    (( order[i] == find )) && rank_find=$i
    (( order[i] == box )) && rank_box=$i
  done
  [ -n "$rank_find" ] && [ -n "$rank_box" ] || fail "box above the dialog: not in the stacking list: ${order[*]}"
  ((rank_box > rank_find)) || fail "the message box is stacked below the Find/Replace dialog"
  read -r bl bt br bb < <(frame_of "$box")
  for ((i = rank_box + 1; i < ${#order[@]}; i++)); do
    id=$((order[i]))
    xwininfo -id "$id" | grep -q 'IsViewable' || continue
    read -r l t r b < <(frame_of "$id")
    if ((l < br && r > bl && t < bb && b > bt)); then
      fail "the message box ($bl,$bt to $br,$bb) is covered by $(xdotool getwindowname "$id") ($l,$t to $r,$b)"
    fi
  done
  read -r l t r b < <(frame_of "$find")
  echo "box above the dialog: the box $bl,$bt to $br,$bb over the dialog $l,$t to $r,$b, nothing above it"
  xdotool key Return
  stop
}

screen_after_joining_edit() {
  if ! command -v xwd >/dev/null; then
    echo "screen after an edit: skipped, xwd is not installed (scripts/deps.sh installs it)"
    return 0
  fi
  start "$work/screen" "screen after an edit"
  welcome_closed "screen after an edit"
  xdotool key --delay 40 o n e Return t w o Return t h r e e Return f o u r
  xdotool key --delay 40 ctrl+Home shift+Down shift+Down Delete
  sleep 0.5
  xwd -silent -id "$main_id" >"$work/edited.xwd"
  xdotool key F5
  sleep 0.5
  xwd -silent -id "$main_id" >"$work/refreshed.xwd"
  local differ
  differ="$(upper_half_differs "$work/edited.xwd" "$work/refreshed.xwd")"
  ((differ <= 200)) || fail "screen after an edit: $differ bytes of the window change when F5 paints it again"
  echo "screen after an edit: as F5 paints it ($differ bytes differ)"
  stop
}

# The bytes that differ between two dumps of one window, all of it.
whole_differs() {
  local start
  start=$(($(xwd_field "$1" 0) + 12 * $(xwd_field "$1" 76)))
  { cmp -l "$1" "$2" || true; } | awk -v s="$start" '$1 > s' | wc -l
}
# A choice for the next key made on an empty line (English by Ctrl+Space,
# bold by Ctrl+B) outlives an Enter taken back by Backspace, or by Left then
# Delete: the words typed then show as they show typed right after the
# choice, in the document and in the Find/Replace dialog's empty find box
# (Bangla in a new document, where Enter writes a line break). Each way is a fresh start, dumped with xwd once
# the words are typed; the document window's upper half is compared (the
# status bar's clock ticks below), the dialog whole. The same words typed
# without the choice show how far a lost choice would differ.
typed_after() {
  local dump="$1" where="$2" id
  shift 2
  start "$work/$dump" "a choice on an empty line"
  welcome_closed "a choice on an empty line"
  id="$main_id"
  if [ "$where" = "find" ]; then
    xdotool key ctrl+f
    id="$(await "Talvenor Find/Replace" UTILITY)" || fail "a choice on an empty line: no Find/Replace dialog"
  fi
  [ $# -eq 0 ] || xdotool key --delay 40 "$@"
  sleep 0.5
  xwd -silent -id "$id" >"$work/$dump.xwd"
  stop
}
choice_on_an_empty_line() {
  local differ lost way typed
  if ! command -v xwd >/dev/null; then
    echo "a choice on an empty line: skipped, xwd is not installed (scripts/deps.sh installs it)"
    return 0
  fi
  local words=(t u m i space a m i)
  typed_after at_once document ctrl+space ctrl+b "${words[@]}"
  typed_after taken_back document ctrl+space ctrl+b Return BackSpace "${words[@]}"
  typed_after left_delete document ctrl+space ctrl+b Return Left Delete "${words[@]}"
  typed_after no_choice document "${words[@]}"
  lost="$(upper_half_differs "$work/at_once.xwd" "$work/no_choice.xwd")"
  ((lost > 400)) || fail "a choice on an empty line: the choice shows nothing ($lost bytes differ)"
  for way in taken_back left_delete; do
    differ="$(upper_half_differs "$work/at_once.xwd" "$work/$way.xwd")"
    ((differ <= 200)) || fail "a choice on an empty line: after the Enter ($way), $differ bytes differ from the choice typed at once ($lost without the choice)"
  done
  typed_after find_at_once find "${words[@]}"
  typed_after find_taken_back find Return BackSpace "${words[@]}"
  typed_after find_empty find
  typed="$(whole_differs "$work/find_at_once.xwd" "$work/find_empty.xwd")"
  ((typed > 400)) || fail "a choice on an empty line: the words typed nothing into the find box ($typed bytes differ)"
  differ="$(whole_differs "$work/find_at_once.xwd" "$work/find_taken_back.xwd")"
  ((differ <= 200)) || fail "a choice on an empty line: the find box after the Enter differs by $differ bytes ($typed from the empty box)"
  echo "a choice on an empty line: as typed at once ($lost bytes differ without the choice, $typed from the empty find box)"
}

# After the keyboard picture's Close and the tutorial question, the next key
# goes into the document: the document box has the focus again, whether the
# answer was No (then the hint on the Help menu, OK) or Yes (no tutorial in
# the program folder: the error message, OK), whether the picture came from
# Ctrl+K in the document ($2 "document"), so with the Find/Replace dialog up
# ("find"), or from the welcome box's keymap button ("welcome"). What is
# typed then must show in the document window: its upper half, read with xwd
# before and after the keys, changes by more than a caret's blink.
keys_after_keyboard_picture() {
  local answer="$1" way="$2" name="keys after the keyboard picture ($2), $1" x y w h t
  local keyboard box differ
  if ! command -v xwd >/dev/null; then
    echo "$name: skipped, xwd is not installed (scripts/deps.sh installs it)"
    return 0
  fi
  start "$work/keys-$answer-$way" "$name"
  if [ "$way" = "welcome" ]; then
    xdotool windowactivate --sync "$(windows_of DIALOG | head -n1)" key alt+s
  else
    welcome_closed "$name"
    if [ "$way" = "find" ]; then
      xdotool key ctrl+f
      await "Talvenor Find/Replace" UTILITY >/dev/null || fail "$name: no Find/Replace dialog"
    fi
    read -r x y w h t < <(client_box)
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
    xdotool key --delay 40 a m i
    xdotool key ctrl+k
  fi
  keyboard="$(await "Keyboard Layout")" || fail "$name: no keyboard picture"
  xdotool windowactivate --sync "$keyboard" key Return
  box="$(await "Talvenor Tutorial" DIALOG)" || fail "$name: no tutorial question"
  if [ "$answer" = "No" ]; then
    xdotool windowactivate --sync "$box" key n
    box="$(await "How to Launch Turorial" DIALOG)" || fail "$name: no hint"
  else
    xdotool windowactivate --sync "$box" key y
    box="$(await "File Load Error" DIALOG)" || fail "$name: no tutorial error"
  fi
  xdotool windowactivate --sync "$box" key Return
  within 50 eval '[ -z "$(windows_of DIALOG)" ]' || fail "$name: the message stayed"
  sleep 0.5
  xwd -silent -id "$main_id" >"$work/before.xwd"
  xdotool key --delay 40 t u m i space t u m i space t u m i
  sleep 0.5
  xwd -silent -id "$main_id" >"$work/after.xwd"
  differ="$(upper_half_differs "$work/before.xwd" "$work/after.xwd")"
  ((differ > 400)) || fail "$name: the keys typed nothing into the document ($differ bytes differ)"
  echo "$name: the keys went into the document ($differ bytes differ)"
  stop
}

# The first message box of a fresh process, each placed over its owner.
first_boxes() {
  local box about welcome info features margins find
  launch "$work/cmdline" '"x.qxd"'
  box="$(await "Talvenor Zemvik" DIALOG)" || fail "command-line error: no message box"
  placed_over "command-line error" "$box" "$(work_area)"
  fixed_frame "message box" "$box" close title
  stop

  start "$work/tech" "tech support"
  welcome_closed "tech support"
  xdotool key alt+h a
  about="$(await "About Talvenor Zemvik")" || fail "tech support: no About box"
  fixed_frame "About box" "$about" close title
  xdotool key alt+t
  box="$(await "Talvenor Zemvik Tech Support Information")" || fail "tech support: no message box"
  placed_over "tech support" "$box" "$(frame_of "$about")"
  stop

  start "$work/contents" "help contents"
  welcome="$(windows_of DIALOG | head -n1)"
  fixed_frame "welcome box" "$welcome" none none
  xdotool windowactivate --sync "$welcome" key alt+y
  info="$(await "Freeware Information")" || fail "no Freeware Information"
  fixed_frame "Freeware Information" "$info" none title
  xdotool key alt+c
  within 50 eval '[ -z "$(named "Freeware Information")" ]' || fail "Freeware Information stayed"
  xdotool windowactivate --sync "$welcome" key alt+e
  within 50 eval '[ "$(windows_of DIALOG | wc -l)" = 2 ]' || fail "no features window"
  features="$(windows_of DIALOG | grep -v "^$welcome\$")"
  fixed_frame "features window" "$features" none none
  xdotool key alt+c
  within 50 eval '[ "$(windows_of DIALOG | wc -l)" = 1 ]' || fail "the features window stayed"
  welcome_closed "help contents"
  xdotool key alt+h c
  box="$(await "File Load Error")" || fail "help contents: no message box"
  placed_over "help contents" "$box" "$(frame_of "$main_id")"
  xdotool key Return
  xdotool key alt+f u
  margins="$(await "Margin setup")" || fail "no margin dialog"
  fixed_frame "margin dialog" "$margins" close title
  xdotool key Escape
  within 50 eval '[ -z "$(named "Margin setup")" ]' || fail "the margin dialog stayed"
  xdotool key ctrl+f
  find="$(await "Talvenor Find/Replace")" || fail "no Find/Replace dialog"
  fixed_frame "Find/Replace dialog" "$find" close title
  stop
}

# Maximised at every start on a clean profile, and restored to the default
# bounds; so with a placement stored by an earlier run, restored to it.
placement() {
  local n got profile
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
}

# The windows kept out of the task bar say so to the window manager
# (_NET_WM_STATE_SKIP_TASKBAR), each time they are shown: the splash, the
# welcome box, the features window, the About box, the margin dialog and the
# Zemvik picture; the main window does not. And after the Find/Replace
# dialog's not-found message the dialog is the active window again, the
# focus on Find Next: the window manager would give it to the main window.
out_of_task_bar() {
  xprop -id "$2" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
    fail "$1 in the task bar: $(xprop -id "$2" _NET_WM_STATE)"
  echo "$1: out of the task bar"
}
task_bar_and_focus() {
  local splash welcome features about margins find box width keyboard client zemvik
  launch "$work/taskbar"
  within 100 eval '[ -n "$(windows_of SPLASH)" ]' || fail "task bar: no splash"
  splash="$(windows_of SPLASH | head -n1)"
  out_of_task_bar "splash" "$splash"
  within 150 find_main || fail "task bar: no main window"
  within 100 welcome_shown || fail "task bar: no welcome box"
  if xprop -id "$main_id" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR; then
    fail "the main window is out of the task bar"
  fi
  welcome="$(windows_of DIALOG | head -n1)"
  out_of_task_bar "welcome box" "$welcome"
  xdotool windowactivate --sync "$welcome" key alt+e
  within 50 eval '[ "$(windows_of DIALOG | wc -l)" = 2 ]' || fail "task bar: no features window"
  features="$(windows_of DIALOG | grep -v "^$welcome\$")"
  out_of_task_bar "features window" "$features"
  xdotool key alt+c
  within 50 eval '[ "$(windows_of DIALOG | wc -l)" = 1 ]' || fail "the features window stayed"
  welcome_closed "task bar"
  for round in first second; do
    xdotool key alt+h a
    about="$(await "About Talvenor Zemvik")" || fail "task bar: no About box"
    out_of_task_bar "About box, $round time" "$about"
    xdotool key Escape
    within 50 eval '[ -z "$(named "About Talvenor Zemvik")" ]' || fail "the About box stayed"
  done
  xdotool key alt+f u
  margins="$(await "Margin setup")" || fail "task bar: no margin dialog"
  out_of_task_bar "margin dialog" "$margins"
  xdotool key Escape
  within 50 eval '[ -z "$(named "Margin setup")" ]' || fail "the margin dialog stayed"

  xdotool key ctrl+f
  find="$(await "Talvenor Find/Replace" UTILITY)" || fail "no Find/Replace dialog"
  xdotool type zzz
  # Find Next stands at the dialog's right edge, first of its buttons.
  width="$(xwininfo -id "$find" | awk '/Width:/ {print $NF}')"
  xdotool mousemove --window "$find" $((width - 56)) 27 click 1
  box="$(await "Talvenor Find/Replace" DIALOG)" || fail "Find Next: no not-found message"
  xdotool key Return
  within 50 eval '[ -z "$(named "Talvenor Find/Replace" DIALOG)" ]' || fail "the message stayed"
  within 30 eval '[ "$(xdotool getactivewindow)" = "$find" ]' ||
    fail "after the message the active window is $(xdotool getactivewindow getwindowname)"
  # Enter presses Find Next again, not a line break into the document.
  xdotool key Return
  box="$(await "Talvenor Find/Replace" DIALOG)" || fail "Enter after the message: no Find Next"
  xdotool key Return
  echo "not-found message: the focus back on Find Next"

  xdotool windowactivate --sync "$main_id" key ctrl+k
  keyboard="$(await "Keyboard Layout")" || fail "task bar: no keyboard picture"
  client="$(xwininfo -id "$keyboard" | awk '/Height:/ {print $NF}')"
  xdotool mousemove --window "$keyboard" 30 $((client - 15)) click 1
  zemvik="$(await "Zemvik")" || fail "task bar: no Zemvik picture"
  out_of_task_bar "Zemvik picture" "$zemvik"
  stop
}

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Opens this run's X server and starts the window manager on it. -displayfd
# has the server take the first free display number and write it down once
# it accepts connections, where xvfb-run's guess at a free number races with
# other runs started at the same moment. The server reads every cookie in
# its file, whatever display it is filed under; the clients find it by the
# display, filed once the number is known.
open_display() {
  export XAUTHORITY="$work/Xauthority"
  local cookie
  cookie="$(mcookie)"
  : >"$XAUTHORITY"
  xauth -q add :0 . "$cookie"
  Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -screen 0 1024x768x24 \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xserver=$!
  # Should this script be killed outright, with no time for its cleanup, the
  # server goes with it, and with the server every client of its display.
  (
    while kill -0 "$$" 2>/dev/null; do sleep 1; done
    kill "$xserver"
    rm -rf "$work"
  ) >/dev/null 2>&1 &
  watchdog=$!
  display_written() { grep -q '^[0-9][0-9]*$' "$work/display"; }
  within 300 display_written || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(cat "$work/display")"
  xauth -q add "$DISPLAY" . "$cookie"
  echo "display $DISPLAY"

  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  within 300 wm_running || fail "openbox did not start"
}

# The groups, each a ctest entry of its own (tests/app/CMakeLists.txt reads
# their names from here), each a few starts of the program.
group_first_boxes() { first_boxes; }
group_placement() { placement; }
group_task_bar() { task_bar_and_focus; }
group_above_and_screen() {
  box_above_find
  screen_after_joining_edit
}
group_keys_document() {
  keys_after_keyboard_picture No document
  keys_after_keyboard_picture Yes document
}
group_choice_on_an_empty_line() { choice_on_an_empty_line; }
group_keys_find_welcome() {
  keys_after_keyboard_picture No find
  keys_after_keyboard_picture No welcome
}

if ! declare -F "group_$group" >/dev/null; then
  echo "usage: $0 PROGRAM GROUP, GROUP one of:" $(declare -F | sed -n 's/^declare -f group_//p')
  exit 2
fi
open_display
"group_$group"
echo "ok"
