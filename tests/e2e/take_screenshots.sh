#!/usr/bin/env bash
# Takes the documentation's screenshots of the MainWindow and the HelpWindow under Xvfb.
#
# Usage: take_screenshots.sh PROGRAM [FOLDER]   (default FOLDER: docs/screenshots)
set -euo pipefail

PROGRAM=$(realpath "$1")
FOLDER=${2:-$(dirname "$(realpath "$0")")/../../docs/screenshots}
mkdir -p "$FOLDER"

WORK=$(mktemp -d)
PIDS=()
cleanup() {
  # Last started first, so the program goes before its display and its sound server.
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do kill "${PIDS[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
PIDS+=($!)
exec 3>&-
until [[ -s "$WORK/display" ]]; do sleep 0.1; done
export DISPLAY=:$(head -n 1 "$WORK/display")

"$PROGRAM" >"$WORK/program.log" 2>&1 &
PIDS+=($!)
MAIN=$(timeout 20 xdotool search --sync --onlyvisible --name '^Yammle Tolvex v1\.05$' | head -n 1)

# Captures the screen cut to one window.
shoot() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2"
  echo "wrote $2"
}

sleep 0.5
shoot "$MAIN" "$FOLDER/main-window.png"

# ? > Help: the "?" title stands right of "File".
xdotool mousemove --window "$MAIN" 48 10 click 1
sleep 0.5
xdotool key Down Down Return
HELP=$(timeout 10 xdotool search --sync --onlyvisible --name '^Yammle Tolvex v1\.05 Help$' | head -n 1) || { cat "$WORK/program.log"; exit 1; }
sleep 0.5
shoot "$HELP" "$FOLDER/help-window.png"
