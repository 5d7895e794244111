#!/usr/bin/env python3
"""Plays a line and types its text on the terminal as it is spoken, through the yammle
Python binding.

    typewriter.py "Hello there, traveller!" old-wizard

Python's standard library has no audio output, so the samples go as raw 16-bit audio to
`pacat` (PulseAudio) or else `aplay` (ALSA), fed block by block from a thread, and the
characters follow the clock from the start of playback. Without either program the line is
only typed, at the same pace.
"""

import argparse
import shutil
import subprocess
import sys
import threading
import time

import yammle

BLOCK_FRAMES = 1024
POLL_SECONDS = 0.005


def player_command(rate):
    """The command that plays raw mono 16-bit samples at rate, or None."""
    if shutil.which("pacat"):
        return ["pacat", "--raw", "--format=s16le", f"--rate={rate}", "--channels=1"]
    if shutil.which("aplay"):
        return ["aplay", "-q", "-t", "raw", "-f", "S16_LE", "-r", str(rate), "-c", "1"]
    return None


def feed(line, player):
    """Writes the line's samples to the player block by block, then ends its input. This thread
    alone reads the line."""
    try:
        for block in line.blocks(BLOCK_FRAMES):
            if sys.byteorder == "big":
                block.byteswap()
            player.stdin.write(block.tobytes())
        player.stdin.close()
    except BrokenPipeError:
        pass  # the player ended early; main() reports why


def type_along(line, player):
    """Prints each character when the clock reaches its reveal frame; False when the player
    failed on the way."""
    started = time.monotonic()
    for event in line.events:
        if event.kind != yammle.EventKind.CHARACTER:
            continue
        while time.monotonic() - started < event.frame / line.rate:
            if player is not None and player.poll() not in (None, 0):
                print()
                return False
            time.sleep(POLL_SECONDS)
        print(event.text, end="", flush=True)
    print()
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("text")
    parser.add_argument("voice", nargs="?", default="default")
    arguments = parser.parse_args()
    try:
        with yammle.Voice(arguments.voice) as voice:
            line = voice.say(arguments.text, sample_format="int16")
    except yammle.YammleError as error:
        sys.exit(f"typewriter.py: {error}")
    with line:
        command = player_command(line.rate)
        player = None
        if command is not None:
            # Unbuffered, so that a player that ended fails the next write and nothing else.
            player = subprocess.Popen(command, stdin=subprocess.PIPE, stderr=subprocess.PIPE,
                                      bufsize=0)
            feeder = threading.Thread(target=feed, args=(line, player))
            feeder.start()
        typed = type_along(line, player)
        if player is not None:
            player.wait()
            feeder.join()  # the line is read on that thread until then
            if not typed or player.returncode != 0:
                reason = player.stderr.read().decode(errors="replace").strip()
                sys.exit(f"typewriter.py: {command[0]} could not play the line: {reason}")


if __name__ == "__main__":
    main()
