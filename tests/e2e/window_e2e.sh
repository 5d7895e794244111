#!/usr/bin/env bash
# The desktop program end to end: under Xvfb with a private PulseAudio null sink, a user
# clicks Play while the sink is still waking; File > Save through Qt's own dialog writes
# 8 × (totalSamples + 1) bytes, and the sink received every sample of that sequence in order
# up to its last, losing no more of its start than PulseAudio's own client `pacat` loses of
# the same samples on the same waking sink; the close box ends the program with code 0; and
# without a display the program says why and fails.
#
# Usage: window_e2e.sh PROGRAM   Exits 77 (skipped) when Xvfb or PulseAudio is missing.
set -euo pipefail

PROGRAM=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
SKIP=77
DURATION_MS=2000          # the Duration slider's start value
TOTAL_SAMPLES=88200       # its samples at 44100 Hz

for tool in Xvfb xdotool pulseaudio pactl parec python3; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit $SKIP; }
done

source "$HERE/display.sh"
mkdir -m 700 "$WORK/runtime" "$WORK/home"
export XDG_RUNTIME_DIR=$WORK/runtime HOME=$WORK/home
unset PULSE_SERVER PULSE_SINK
fail() { echo "FAIL: $*" >&2; exit 1; }
# A step that fails under set -e ends the script; say which one.
trap '[[ $- != *e* ]] || echo "FAIL: the step on line $LINENO did not succeed" >&2' ERR

# Without a display the program must say why and fail with exit code 1.
set +e
(ulimit -c 0; DISPLAY='' QT_QPA_PLATFORM=xcb exec "$PROGRAM") >"$WORK/nodisplay.out" \
  2>"$WORK/nodisplay.err"
status=$?
set -e
[[ $status -eq 1 ]] || fail "without a display the program exited with $status, not 1"
[[ -s "$WORK/nodisplay.err" ]] || fail "without a display the program said nothing on stderr"
echo "no display: exit code $status, stderr: $(head -n 1 "$WORK/nodisplay.err")"

# A display of our own.
start_display || { echo "skipped: Xvfb did not start"; exit $SKIP; }

# A sound server of our own whose default sink is a float32 null sink, recorded by parec. Its
# memfd transport is off: PulseAudio 16 now and then aborts on a memfd block it failed to
# register when clients come and go beside a recorder.
pulseaudio -n --daemonize=no --exit-idle-time=-1 --enable-memfd=no --log-target=stderr \
  --load=module-native-protocol-unix \
  --load="module-null-sink sink_name=capture format=float32le rate=44100 channels=1" \
  >"$WORK/pulse.out" 2>"$WORK/pulse.log" &
PIDS+=($!)
wait_for 'pactl info' 10 >/dev/null || { echo "skipped: PulseAudio did not start"; cat "$WORK/pulse.log"; exit $SKIP; }
pactl set-default-sink capture

# Records the sink into $1 from 0.3 s before the caller goes on: the recorder has connected,
# but the idle sink is still asleep (for up to two seconds) and wakes as a desktop's does.
start_recorder() {
  parec --device=capture.monitor --format=float32le --channels=1 --rate=44100 \
    --latency-msec=10 >"$1" 2>"$WORK/parec.log" &
  RECORDER=$!
  PIDS+=("$RECORDER")
  wait_for 'pactl list short source-outputs | grep -q .' 5 || fail "the recorder did not start"
  sleep 0.3
}
# Stops the recorder once what the sink played last has reached it.
stop_recorder() {
  sleep 0.3
  kill -INT "$RECORDER"
  wait "$RECORDER" 2>/dev/null || true
}

# Start the program and wait for its window.
started=$(date +%s%N)
"$PROGRAM" >"$WORK/program.out" 2>"$WORK/program.err" &
PROGRAM_PID=$!
PIDS+=("$PROGRAM_PID")
WINDOW=$(find_window '^Yammle Tolvex v1\.05$' 20) || fail "the window did not appear"
echo "start-up to a visible window: $(( ($(date +%s%N) - started) / 1000000 )) ms"

# Click Play like a user: the button stands at 400..510 × 28..118 below the menu bar.
start_recorder "$WORK/played.raw"
xdotool mousemove --window "$WINDOW" 455 95 click 1
sleep $((DURATION_MS / 1000 + 2))
stop_recorder

# File > Save through the real menu and Qt's own dialog, typing a name without extension.
# A loaded machine may open the menu after the keys were sent, so the user tries again.
DIALOG=
for _ in 1 2 3; do
  xdotool mousemove --window "$WINDOW" 12 10 click 1
  sleep 0.5
  xdotool key Down Down Return
  DIALOG=$(find_window '^Please choose file to save$' 5) && break
  xdotool key Escape
done
[[ -n "$DIALOG" ]] || fail "the save dialog did not open"
sleep 0.5
xdotool key --window "$DIALOG" ctrl+a
xdotool type --delay 20 "$WORK/e2e-take"
xdotool key Return
wait_for '[[ -s "$WORK/e2e-take.yt" ]]' 10 || fail "nothing was saved as e2e-take.yt"
size=$(stat -c %s "$WORK/e2e-take.yt")
[[ $size -eq $((8 * (TOTAL_SAMPLES + 1))) ]] || fail "saved $size bytes, not 8 × ($TOTAL_SAMPLES + 1)"
echo "saved $size bytes"

# The yardstick: `pacat` plays the saved sequence's samples on the sink, asleep again and
# recorded the same way.
python3 -c '
import array, sys
values = array.array("d")
values.frombytes(open(sys.argv[1], "rb").read())
array.array("f", values[: int(sys.argv[2])]).tofile(open(sys.argv[3], "wb"))
' "$WORK/e2e-take.yt" "$TOTAL_SAMPLES" "$WORK/e2e-take.f32"
sleep 0.5
start_recorder "$WORK/pacat.raw"
pacat --playback --device=capture --format=float32le --channels=1 --rate=44100 \
  "$WORK/e2e-take.f32"
stop_recorder
echo -n "pacat: "
pacat_found=$(python3 "$HERE/match_recording.py" "$WORK/pacat.raw" "$WORK/e2e-take.yt" \
  "$TOTAL_SAMPLES" 0) || fail "pacat's playback was not recorded: $pacat_found"
echo "$pacat_found"
pacat_lost=$(grep -o '[0-9]* lost at the start' <<<"$pacat_found" | cut -d' ' -f1)

# The sound that was played is the sequence just saved: every sample of it up to the last,
# in order, then silence, losing at most 5 ms (220 samples) more of its start than pacat.
echo -n "window: "
python3 "$HERE/match_recording.py" "$WORK/played.raw" "$WORK/e2e-take.yt" "$TOTAL_SAMPLES" \
  0.97 $((pacat_lost + 220)) || fail "the recording does not hold the sequence"

# The close box: the program ends with code 0.
python3 "$HERE/x11_close_request.py" "$WINDOW"
set +e
timeout 10 tail --pid=$PROGRAM_PID -f /dev/null
wait $PROGRAM_PID
status=$?
set -e
[[ $status -eq 0 ]] || { cat "$WORK/program.err"; fail "the program ended with code $status"; }
echo "PASS"
