"""Voices by name, from files and from JSON, and the errors of voices and lines."""

import tempfile
import unittest
from pathlib import Path

import yammle
from cli_output import cli_samples

VOICES_FOLDER = Path(__file__).resolve().parents[3] / "voices"
WHISPER = """{"name": "Whisper", "freqFromHz": 300, "freqToHz": 420, "filterOn": 1,
 "syllablesPerSecond": 7.5, "wordGapMs": 40}"""


class VoiceTest(unittest.TestCase):
    def test_names_are_the_built_in_voices_default_first(self):
        names = yammle.voice_names()
        self.assertEqual(names[0], "default")
        self.assertEqual(names[1:], sorted(names[1:]))
        self.assertEqual(set(names[1:]), {path.stem for path in VOICES_FOLDER.glob("*.json")})

    def test_every_name_opens(self):
        for name in yammle.voice_names():
            with self.subTest(name), yammle.Voice(name) as voice:
                self.assertIn('"name"', voice.to_json())

    def test_file_and_json_speak_as_the_program_with_that_voice_file(self):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "whisper.json"
            path.write_text(WHISPER, encoding="utf-8")
            expected = cli_samples(folder, "Quiet now, quiet.", voice=path, seed=3)
            for voice in (yammle.Voice.from_file(path), yammle.Voice.from_json(WHISPER)):
                with voice, voice.say("Quiet now, quiet.", seed=3, sample_format="int16") as line:
                    self.assertEqual(line.samples, expected)

    def test_built_in_file_speaks_as_its_name(self):
        with yammle.Voice("old-wizard") as by_name, yammle.Voice.from_file(
            VOICES_FOLDER / "old-wizard.json"
        ) as by_file:
            self.assertEqual(by_name.say("Ahem.", seed=9).samples,
                             by_file.say("Ahem.", seed=9).samples)

    def test_json_round_trip_keeps_the_voice(self):
        with yammle.Voice("giant") as giant, yammle.Voice.from_json(giant.to_json()) as copy:
            self.assertEqual(copy.to_json(), giant.to_json())
            self.assertEqual(copy.say("Fee fi fo.").samples, giant.say("Fee fi fo.").samples)

    def test_closed_voice_is_refused(self):
        voice = yammle.Voice("robot")
        voice.close()
        voice.close()
        self.assertTrue(voice.closed)
        with self.assertRaises(ValueError):
            voice.say("Hello")


class ErrorTest(unittest.TestCase):
    def assert_refused(self, status, call, *arguments, **options):
        with self.assertRaises(yammle.YammleError) as caught:
            call(*arguments, **options)
        self.assertEqual(caught.exception.status, status)
        self.assertIsInstance(caught.exception.status, yammle.Status)
        self.assertTrue(caught.exception.message.endswith("."), caught.exception.message)
        self.assertEqual(str(caught.exception), caught.exception.message)
        return caught.exception.message

    def test_voices_refused(self):
        message = self.assert_refused(yammle.Status.UNKNOWN_VOICE, yammle.Voice, "nobody")
        self.assertIn("nobody", message)
        for text in ("{", "[]", '{"name": "x", "freqFromHz": 5}', '{"name": "x", "bogus": 1}',
                     b'{"name": "\xff"}'):
            with self.subTest(text):
                self.assert_refused(yammle.Status.BAD_VOICE, yammle.Voice.from_json, text)

    def test_lines_refused(self):
        cases = [
            (yammle.Status.BAD_UTF8, b"caf\xc3", {}),
            (yammle.Status.BAD_UTF8, "lone \ud800 surrogate", {}),
            (yammle.Status.NOTHING_TO_SAY, "", {}),
            (yammle.Status.NOTHING_TO_SAY, " [b] {/i} ", {}),
            (yammle.Status.BAD_TAG, "a{pitch=30}b", {}),
            (yammle.Status.TEXT_TOO_LONG, "a" * 2001, {}),
            (yammle.Status.OUT_OF_RANGE, "Hi", {"rate": 8000}),
            (yammle.Status.OUT_OF_RANGE, "Hi", {"gain_db": 30.0}),
        ]
        with yammle.Voice() as voice:
            for status, text, options in cases:
                with self.subTest(text=text[:10], options=options):
                    self.assert_refused(status, voice.say, text, **options)

    def test_python_arguments_refused_before_the_library(self):
        with yammle.Voice() as voice:
            for options in ({"sample_format": "pcm24"}, {"seed": -1}, {"seed": 2**32}):
                with self.subTest(options), self.assertRaises(ValueError):
                    voice.say("Hi", **options)


if __name__ == "__main__":
    unittest.main()
