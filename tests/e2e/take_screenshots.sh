#!/usr/bin/env bash
# Takes the documentation's screenshots of the MainWindow and the HelpWindow under Xvfb.
#
# Usage: take_screenshots.sh PROGRAM [FOLDER]   (default FOLDER: docs/screenshots)
set -euo pipefail

PROGRAM=$(realpath "$1")
FOLDER=${2:-$(dirname "$(realpath "$0")")/../../docs/screenshots}
mkdir -p "$FOLDER"

source "$(dirname "$(realpath "$0")")/display.sh"
start_display

"$PROGRAM" >"$WORK/program.log" 2>&1 &
PIDS+=($!)
MAIN=$(find_window '^Yammle Tolvex v1\.05$' 20)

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
HELP=$(find_window '^Yammle Tolvex v1\.05 Help$' 10) || { cat "$WORK/program.log"; exit 1; }
sleep 0.5
shoot "$HELP" "$FOLDER/help-window.png"
