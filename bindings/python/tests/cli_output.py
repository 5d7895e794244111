"""What the `yammle` program (its path in YAMMLE_PROGRAM) writes for a line: the samples of its
WAV file and its timeline."""

import array
import json
import os
import struct
import subprocess
import wave
from pathlib import Path

WAVE_FORMAT_IEEE_FLOAT = 3


def run_yammle(folder, *arguments):
    """Runs `yammle ARGUMENTS...` with an empty home in folder, so that no voice of the user's
    shadows a built-in one; fails with its error output unless it exits 0."""
    program = os.environ["YAMMLE_PROGRAM"]
    home = Path(folder) / "home"
    home.mkdir(exist_ok=True)
    environment = dict(os.environ, HOME=str(home), XDG_DATA_HOME=str(home / "data"))
    run = subprocess.run([program, *arguments], capture_output=True, text=True, env=environment)
    if run.returncode != 0:
        raise AssertionError(f"yammle {' '.join(arguments)} exited {run.returncode}: {run.stderr}")


def say_arguments(text, voice, seed, rate):
    arguments = ["say", text, "--rate", str(rate)]
    if voice != "default":  # the program's start settings, without --voice
        arguments += ["--voice", str(voice)]
    if seed is not None:
        arguments += ["--seed", str(seed)]
    return arguments


def cli_samples(folder, text, voice="default", seed=None, rate=44100, sample_format="int16",
                options=()):
    """The samples of `yammle say TEXT --voice VOICE [--seed SEED] --rate RATE [OPTIONS...]
    -o x.wav`, as 16-bit or float WAV."""
    path = Path(folder) / "cli.wav"
    formats = {"int16": "pcm16", "float32": "float"}
    run_yammle(folder, *say_arguments(text, voice, seed, rate), *options, "--format",
               formats[sample_format], "-o", str(path))
    if sample_format == "int16":
        return wav_samples(path, rate)
    return float_wav_samples(path, rate)


def cli_timeline(folder, text, voice="default", seed=None):
    """The line of the timeline `yammle say --timings` writes."""
    path = Path(folder) / "timings.json"
    run_yammle(folder, *say_arguments(text, voice, seed, 44100), "-o", str(Path(folder) / "t.wav"),
               "--timings", str(path))
    return json.loads(path.read_text(encoding="utf-8"))["lines"][0]


def wav_samples(path, rate):
    """The samples of a mono 16-bit WAV file at rate, read with the wave module."""
    with wave.open(str(path), "rb") as file:
        assert (file.getnchannels(), file.getsampwidth(), file.getframerate()) == (1, 2, rate)
        samples = array.array("h", file.readframes(file.getnframes()))
    return little_endian(samples)


def float_wav_samples(path, rate):
    """The samples of a mono float WAV file at rate (which the wave module does not read)."""
    data = Path(path).read_bytes()
    assert data[:4] == b"RIFF" and data[8:12] == b"WAVE"
    chunks = {}
    offset = 12
    while offset + 8 <= len(data):
        name, size = struct.unpack_from("<4sI", data, offset)
        chunks[name] = data[offset + 8 : offset + 8 + size]
        offset += 8 + size + size % 2
    tag, channels, file_rate = struct.unpack_from("<HHI", chunks[b"fmt "])
    assert (tag, channels, file_rate) == (WAVE_FORMAT_IEEE_FLOAT, 1, rate)
    return little_endian(array.array("f", chunks[b"data"]))


def little_endian(samples):
    if array.array("h", [1]).tobytes() != b"\x01\x00":
        samples.byteswap()
    return samples
