"""The examples run as a user runs them: say_to_wav writes what `yammle say` writes, and both
typewriters type every character of their line while playing it into a private sound server,
or say clearly that there is no audio output."""

import array
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import yammle
from cli_output import cli_samples, wav_samples
from sound_server import SoundServer

EXAMPLES = Path(__file__).resolve().parents[1]
TYPEWRITER_TEXT = "Hi, Ана!"
TIMEOUT_SECONDS = 30
# A sanitized build preloads the sanitizer's runtime for Python, and the Python typewriter's
# player inherits it; libpulse hangs under it, so that typewriter plays only in other builds.
SANITIZED = "libasan" in os.environ.get("LD_PRELOAD", "")


def typewriters(playing=True):
    """The typewriter programs: the C one (when it was built) and the Python one."""
    programs = {}
    if not (playing and SANITIZED):
        programs["typewriter.py"] = [sys.executable, str(EXAMPLES / "typewriter.py")]
    if os.environ.get("TYPEWRITER"):
        programs["typewriter"] = [os.environ["TYPEWRITER"]]
    return programs


def played_samples(name, text):
    """The float32 bytes a typewriter sends to the sink: the line's floats from the C one,
    its 16-bit samples from the Python one (which the sink turns into x / 32768)."""
    with yammle.Voice() as voice:
        if name == "typewriter":
            return voice.say(text).samples.tobytes()
        pcm = voice.say(text, sample_format="int16").samples
    return array.array("f", (sample / 32768 for sample in pcm)).tobytes()


class SayToWavTest(unittest.TestCase):
    def test_wav_equals_the_programs(self):
        for text, voice in (("Hello there, friend.", "robot"), ("Привет, мир!", "default")):
            with self.subTest(text=text, voice=voice), tempfile.TemporaryDirectory() as folder:
                path = Path(folder) / "example.wav"
                subprocess.run([os.environ["SAY_TO_WAV"], text, voice, str(path)], check=True)
                self.assertEqual(wav_samples(path, 44100), cli_samples(folder, text, voice))

    def test_failures_are_told(self):
        with tempfile.TemporaryDirectory() as folder:
            for arguments, code, message in (
                (["Hi", "nobody", f"{folder}/x.wav"], 1, 'No built-in voice is called "nobody"'),
                (["[b]", "robot", f"{folder}/x.wav"], 1, "nothing to speak"),
                (["Hi", "robot", f"{folder}/missing/x.wav"], 1, "missing/x.wav"),
                (["Hi"], 2, "usage: say_to_wav"),
            ):
                with self.subTest(arguments):
                    run = subprocess.run([os.environ["SAY_TO_WAV"], *arguments],
                                         capture_output=True, text=True)
                    self.assertEqual(run.returncode, code)
                    self.assertIn(message, run.stderr)


class TypewriterTest(unittest.TestCase):
    def test_types_the_line_while_playing_it(self):
        for name, command in typewriters().items():
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                with SoundServer(folder) as server:
                    server.start_recording()
                    run = subprocess.run([*command, TYPEWRITER_TEXT], env=server.environment,
                                         capture_output=True, text=True, timeout=TIMEOUT_SECONDS)
                    recording = server.stop_recording()
                self.assertEqual((run.returncode, run.stdout), (0, TYPEWRITER_TEXT + "\n"),
                                 run.stderr)
                # A stretch from the middle of the line reached the sink unchanged.
                played = played_samples(name, TYPEWRITER_TEXT)
                middle = len(played) // 2 // 4 * 4
                self.assertNotEqual(recording.find(played[middle : middle + 4 * 4096]), -1)

    def test_without_audio_output_says_so(self):
        for name, command in typewriters().items():
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                # An empty runtime folder and a server address where none listens: no server
                # is found or started on demand.
                environment = dict(os.environ, XDG_RUNTIME_DIR=folder,
                                   PULSE_SERVER=f"unix:{folder}/no-server")
                run = subprocess.run([*command, TYPEWRITER_TEXT], env=environment,
                                     capture_output=True, text=True, timeout=TIMEOUT_SECONDS)
                if run.returncode == 0:
                    self.skipTest("this machine has an audio output device")
                self.assertEqual(run.returncode, 1)
                self.assertRegex(run.stderr, rf"(?m)^{name}: .*(no audio output|could not play)")

    def test_unknown_voice_is_told(self):
        for name, command in typewriters(playing=False).items():
            with self.subTest(name):
                run = subprocess.run([*command, "Hi", "nobody"], capture_output=True, text=True)
                self.assertEqual(run.returncode, 1)
                self.assertIn(f'{name}: No built-in voice is called "nobody"', run.stderr)


if __name__ == "__main__":
    unittest.main()
