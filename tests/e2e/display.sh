# shellcheck shell=bash
# Sourced by the end-to-end scripts: a private Xvfb display, and clean-up of every process
# they start (listed in PIDS) and of their work folder WORK.

WORK=$(mktemp -d)
PIDS=()
cleanup() {
  # Last started first, so the program goes before its display and its sound server.
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do kill "${PIDS[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# Starts Xvfb on a free display number and exports DISPLAY; false if it does not come up.
start_display() {
  exec 3>"$WORK/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  PIDS+=($!)
  exec 3>&-
  wait_for '[[ -s "$WORK/display" ]]' 10 || return 1
  DISPLAY=:$(head -n 1 "$WORK/display")
  export DISPLAY
}

# Runs the command $1 every tenth of a second until it succeeds, for up to $2 seconds, and
# prints what its successful run printed; false if it never succeeds.
wait_for() {
  local tries=$(($2 * 10)) output
  until output=$(eval "$1" 2>/dev/null); do
    tries=$((tries - 1))
    [[ $tries -gt 0 ]] || return 1
    sleep 0.1
  done
  [[ -z "$output" ]] || echo "$output"
}

# Prints the id of the first visible window whose title matches the pattern $1, waiting up
# to $2 seconds. A search may fail outright, since xdotool gives up when a window it is
# looking at (a menu that is closing, say) disappears during the search; it is then retried.
find_window() {
  wait_for "xdotool search --onlyvisible --name '$1' | head -n 1 | grep ." "$2"
}
