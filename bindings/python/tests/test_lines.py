"""A line's samples and events against what `yammle say` writes for the same line."""

import tempfile
import unittest

import yammle
from cli_output import cli_samples, cli_timeline

Kind = yammle.EventKind

# voice, text, seed (None: the one made from text and voice), rate, sample format
SAY_CASES = [
    ("default", "Hello there, friend.", None, 44100, "int16"),
    ("robot", "Привет, как дела?", 42, 48000, "int16"),
    ("old-wizard", "こんにちは、世界。", 7, 22050, "float32"),
    ("alien", "Hello there, friend.", 123456789, 44100, "float32"),
    ("child", "Ναι! 123 ok...", None, 48000, "float32"),
]


class SayTest(unittest.TestCase):
    def test_samples_equal_the_program(self):
        for voice_name, text, seed, rate, sample_format in SAY_CASES:
            with self.subTest(voice=voice_name, text=text, seed=seed, rate=rate,
                              sample_format=sample_format):
                with tempfile.TemporaryDirectory() as folder, yammle.Voice(voice_name) as voice:
                    expected = cli_samples(folder, text, voice_name, seed, rate, sample_format)
                    with voice.say(text, seed=seed, rate=rate, sample_format=sample_format) as line:
                        self.assertEqual(line.rate, rate)
                        self.assertEqual(line.frames, len(expected))
                        self.assertEqual(line.samples, expected)
                        if seed is not None:
                            self.assertEqual(line.seed, seed)

    def test_blips_equal_the_program(self):
        text = "Blip, blip! 42"
        with tempfile.TemporaryDirectory() as folder, yammle.Voice("child") as voice:
            expected = cli_samples(folder, text, "child",
                                   options=("--blips", "--blips-cps", "20"))
            with voice.say(text, sample_format="int16", blips=True, cps=20) as line:
                self.assertEqual(line.samples, expected)
                characters = [e for e in line.events if e.kind == Kind.CHARACTER]
                self.assertEqual(len(characters), len(text))

    def test_seed_made_from_text_and_voice_is_the_programs(self):
        with tempfile.TemporaryDirectory() as folder, yammle.Voice("ghost") as voice:
            timeline = cli_timeline(folder, "Boo, who?", "ghost")
            self.assertEqual(voice.say("Boo, who?").seed, timeline["seed"])

    def test_samples_are_floats_or_ints(self):
        with yammle.Voice() as voice:
            self.assertEqual(voice.say("Hi").samples.typecode, "f")
            self.assertEqual(voice.say("Hi", sample_format="int16").samples.typecode, "h")

    def test_gain_scales_the_samples(self):
        with yammle.Voice() as voice:
            plain = voice.say("Hello", seed=1).samples
            quieter = voice.say("Hello", seed=1, gain_db=-20.0).samples
        peak = max(map(abs, plain))
        self.assertAlmostEqual(max(map(abs, quieter)), peak / 10, delta=peak * 1e-4)


class EventTest(unittest.TestCase):
    TEXT = "Ну что, Bob? Ça va... 42!"

    def test_events_equal_the_programs_timeline(self):
        with tempfile.TemporaryDirectory() as folder, yammle.Voice("shopkeeper") as voice:
            timeline = cli_timeline(folder, self.TEXT, "shopkeeper", seed=5)
            events = voice.say(self.TEXT, seed=5).events

        def of_kind(kind):
            return [event for event in events if event.kind == kind]

        self.assertEqual(
            [(event.text, event.frame) for event in of_kind(Kind.CHARACTER)],
            [(character["text"], character["sample"]) for character in timeline["characters"]],
        )
        for kind, key in ((Kind.SYLLABLE, "syllables"), (Kind.PAUSE, "pauses")):
            with self.subTest(key):
                self.assertEqual(
                    [(event.text, event.frame, event.length_frames) for event in of_kind(kind)],
                    [(unit["text"], unit["firstSample"], unit["length"]) for unit in timeline[key]],
                )

    def test_events_in_order_with_their_text(self):
        with yammle.Voice() as voice:
            events = voice.say(self.TEXT).events
        order = {Kind.CHARACTER: 0, Kind.SYLLABLE: 1, Kind.PAUSE: 1, Kind.MOUTH: 2}
        keys = [(event.frame, order[event.kind]) for event in events]
        self.assertEqual(keys, sorted(keys))
        characters = [event for event in events if event.kind == Kind.CHARACTER]
        self.assertEqual("".join(event.text for event in characters), self.TEXT)
        for event in events:
            with self.subTest(event=event):
                self.assertEqual(event.text, self.TEXT[event.char_begin : event.char_end])
                if event.kind == Kind.MOUTH:
                    self.assertIn(event.mouth_shape, "ABCDEFGHX")
                    self.assertEqual(event.text, "")

    def test_spans_are_bytes_of_the_text_as_given(self):
        text = "\ufeffÉté: ok"
        with yammle.Voice() as voice:
            events = voice.say(text.encode("utf-8")).events
        characters = [event.text for event in events if event.kind == Kind.CHARACTER]
        self.assertEqual("".join(characters), "Été: ok")
        first = next(event for event in events if event.kind == Kind.CHARACTER)
        self.assertEqual((first.byte_begin, first.byte_end), (3, 5))

    def test_markup_is_not_revealed_and_clusters_have_utf16_spans(self):
        text = "[b]Hi[/b] 👨‍👩‍👧 {w=0.2}🇩🇪 e\u0301!"
        visible = "Hi 👨‍👩‍👧 🇩🇪 e\u0301!"
        with yammle.Voice() as voice:
            events = voice.say(text).events
            literal = voice.say(text, markup="none").events
        characters = [event for event in events if event.kind == Kind.CHARACTER]
        self.assertEqual([event.text for event in characters],
                         ["H", "i", " ", "👨‍👩‍👧", " ", "🇩🇪", " ", "e\u0301", "!"])
        units = visible.encode("utf-16-le")
        for event in events:
            with self.subTest(event=event):
                self.assertEqual(visible[event.char_begin : event.char_end], event.text)
                self.assertEqual(
                    units[2 * event.utf16_begin : 2 * event.utf16_end].decode("utf-16-le"),
                    event.text)
        literal_text = "".join(event.text for event in literal if event.kind == Kind.CHARACTER)
        self.assertEqual(literal_text, text)
        with self.assertRaises(ValueError):
            yammle.Voice().say("Hi", markup="html")

    def test_frames_at_other_rates_follow_the_44100_frames(self):
        with yammle.Voice() as voice:
            at_44100 = voice.say(self.TEXT, seed=2).events
            at_48000 = voice.say(self.TEXT, seed=2, rate=48000).events
        self.assertEqual(
            [event.frame for event in at_48000],
            [(event.frame * 48000 + 22050) // 44100 for event in at_44100],
        )


if __name__ == "__main__":
    unittest.main()
