#!/usr/bin/env python3
"""Checks a recording of the sink against the sequence file that was played, sample by sample.

Usage: match_recording.py RECORDING.raw SEQUENCE.yt SAMPLES [LEAST_SHARE [MOST_LOST]]

RECORDING is raw float32 (what parec wrote), SEQUENCE the played file (doubles; its first
SAMPLES values were handed out, as float32). Prints how many of them were recorded in order
and how many were lost at the start, and exits non-zero unless the last one was heard,
nothing but silence follows it, at least LEAST_SHARE (default 0.97) of them were recorded in
one unbroken run, and at most MOST_LOST (default: any number) were lost at the start.
"""
import array
import sys

PROBE = 256


def read(path, code):
    values = array.array(code)
    with open(path, "rb") as f:
        values.frombytes(f.read())
    return values


def main():
    recording = read(sys.argv[1], "f")
    played = array.array("f", read(sys.argv[2], "d")[: int(sys.argv[3])])
    least_share = float(sys.argv[4]) if len(sys.argv) > 4 else 0.97
    most_lost = int(sys.argv[5]) if len(sys.argv) > 5 else len(played)
    first = next((i for i, s in enumerate(recording) if s != 0.0), None)
    if first is None:
        sys.exit("FAIL: nothing was recorded")
    probe = recording[first : first + PROBE]
    start = next(
        (p for p in range(len(played)) if played[p : p + len(probe)] == probe[: len(played) - p]),
        None,
    )
    if start is None:
        sys.exit("FAIL: the recording does not hold the sequence")
    while first > 0 and start > 0 and recording[first - 1] == played[start - 1]:
        first, start = first - 1, start - 1
    run = 0
    while (first + run < len(recording) and start + run < len(played)
           and recording[first + run] == played[start + run]):
        run += 1
    last_heard = start + run == len(played)
    silence_after = all(s == 0.0 for s in recording[first + run :])
    print(f"{run} of {len(played)} samples recorded in order ({100 * run / len(played):.1f} %), "
          f"{start} lost at the start; last sample {'heard' if last_heard else 'NOT heard'}"
          f"{', silence after it' if silence_after else ', SOUND after it'}")
    if not (last_heard and silence_after and run >= least_share * len(played)
            and start <= most_lost):
        sys.exit("FAIL: the recording does not hold the sequence up to its last sample")


main()
