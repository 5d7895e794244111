"""Reading a line in blocks, writing it as WAV, and freeing its handle."""

import gc
import tempfile
import unittest
from pathlib import Path

import yammle
from cli_output import cli_samples, wav_samples

TEXT = "Streaming, block by block."


class BlockTest(unittest.TestCase):
    def test_blocks_join_to_the_whole_line(self):
        with yammle.Voice("robot") as voice:
            whole = voice.say(TEXT, seed=4).samples
            for block_frames in (1, 256, 1000, len(whole), len(whole) + 1):
                with self.subTest(block_frames=block_frames), voice.say(TEXT, seed=4) as line:
                    blocks = list(line.blocks(block_frames))
                    self.assertTrue(all(len(block) == block_frames for block in blocks[:-1]))
                    self.assertTrue(0 < len(blocks[-1]) <= block_frames)
                    self.assertEqual(sum(blocks, type(whole)(whole.typecode)), whole)
                    self.assertEqual(line.position, line.frames)
                    self.assertEqual(len(line.read(256)), 0)

    def test_stream_gives_the_samples_of_say(self):
        with yammle.Voice("child") as voice:
            for options in ({}, {"rate": 22050, "sample_format": "int16", "seed": 8}):
                with self.subTest(options):
                    whole = voice.say(TEXT, **options).samples
                    blocks = list(voice.stream(TEXT, block_frames=256, **options))
                    self.assertEqual(sum(blocks, type(whole)(whole.typecode)), whole)

    def test_stop_ends_the_line_after_a_short_fade(self):
        with yammle.Voice("shopkeeper") as voice, voice.say(TEXT, seed=4) as line:
            before = line.read(4410)
            self.assertEqual(line.stop(), 4410 + 220)
            self.assertEqual(line.frames, 4410 + 220)
            self.assertTrue(line.events)
            self.assertTrue(all(event.frame < line.frames for event in line.events))
            self.assertEqual(len(line.read(10000)), 220)
            self.assertEqual(before, voice.say(TEXT, seed=4).samples[:4410])

    def test_samples_after_blocks_are_refused(self):
        with yammle.Voice() as voice, voice.say(TEXT) as line:
            line.read(10)
            with self.assertRaises(ValueError):
                line.samples


class WavTest(unittest.TestCase):
    def test_wav_equals_the_programs(self):
        for voice_name, text, seed, rate in (("giant", TEXT, None, 44100),
                                             ("radio-voice", "Привет, мир!", 77, 48000)):
            with self.subTest(voice=voice_name, rate=rate), tempfile.TemporaryDirectory() as folder:
                path = Path(folder) / "binding.wav"
                with yammle.Voice(voice_name) as voice:
                    line = voice.say(text, seed=seed, rate=rate)
                    line.samples  # a float line, read already, still writes its 16-bit twin
                    line.write_wav(path)
                self.assertEqual(wav_samples(path, rate),
                                 cli_samples(folder, text, voice_name, seed, rate))


class HandleTest(unittest.TestCase):
    def test_with_block_closes(self):
        with yammle.Voice() as voice, voice.say(TEXT) as line:
            pass
        self.assertTrue(line.closed and voice.closed)
        with self.assertRaises(ValueError):
            line.read(1)

    def test_collected_handles_are_freed(self):
        voice = yammle.Voice()
        finalizers = [voice._finalizer, voice.say(TEXT)._finalizer]
        del voice
        gc.collect()
        self.assertFalse(any(finalizer.alive for finalizer in finalizers))

    def test_line_outlives_its_voice(self):
        voice = yammle.Voice()
        line = voice.say(TEXT)
        voice.close()
        self.assertEqual(len(line.samples), line.frames)


class LoudnessTest(unittest.TestCase):
    def test_normalize_reaches_the_target(self):
        with yammle.Voice() as voice:
            samples = voice.say(TEXT, seed=3).samples
        result = yammle.normalize_loudness(samples, 44100, -30.0)
        self.assertTrue(result.measured)
        self.assertAlmostEqual(result.reached_lufs, -30.0, places=1)
        ratio = 10 ** (result.gain_db / 20)
        loudest = max(range(len(samples)), key=lambda index: abs(samples[index]))
        self.assertAlmostEqual(result.samples[loudest], samples[loudest] * ratio, places=5)

    def test_silence_is_left_alone_and_bad_targets_refused(self):
        result = yammle.normalize_loudness([0.0] * 44100, 44100, -23.0)
        self.assertFalse(result.measured)
        self.assertEqual(list(result.samples), [0.0] * 44100)
        with self.assertRaises(yammle.YammleError) as caught:
            yammle.normalize_loudness([0.1] * 100, 44100, 0.0)
        self.assertEqual(caught.exception.status, yammle.Status.OUT_OF_RANGE)


if __name__ == "__main__":
    unittest.main()
