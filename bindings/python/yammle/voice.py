"""Voices: built-in by name, or from the text of a voice file."""

import ctypes

from ._library import library
from .errors import Status, check
from .handle import Handle
from .line import Line


def voice_names():
    """The built-in voices' names: "default", then the others in alphabetical order."""
    names = library.yammle_voice_names()
    result = []
    while names[len(result)] is not None:
        result.append(names[len(result)].decode("utf-8"))
    return result


def utf8_bytes(text):
    """text as UTF-8 bytes; bytes pass unchanged, so that the library judges them. Lone
    surrogates in a str are passed on too, for the library to refuse as bad UTF-8."""
    if isinstance(text, (bytes, bytearray)):
        return bytes(text)
    return text.encode("utf-8", "surrogatepass")


class Voice(Handle):
    """A voice's settings. One voice may speak any number of lines, on any thread."""

    def __init__(self, name="default"):
        pointer = ctypes.c_void_p()
        check(library.yammle_voice_from_name(name.encode("utf-8"), ctypes.byref(pointer)))
        self._adopt(pointer.value, library.yammle_voice_free)

    @classmethod
    def from_json(cls, text):
        """A voice from the text (str or UTF-8 bytes) of a voice file."""
        data = utf8_bytes(text)
        pointer = ctypes.c_void_p()
        check(library.yammle_voice_from_json(data, len(data), ctypes.byref(pointer)))
        voice = cls.__new__(cls)
        voice._adopt(pointer.value, library.yammle_voice_free)
        return voice

    @classmethod
    def from_file(cls, path):
        """A voice from a voice file."""
        with open(path, "rb") as file:
            return cls.from_json(file.read())

    def to_json(self):
        """The voice as the text of a voice file."""
        length = ctypes.c_size_t()
        # Asked with no buffer, the library gives the length along with BUFFER_TOO_SMALL.
        status = library.yammle_voice_to_json(self._handle(), None, 0, ctypes.byref(length))
        if status != Status.BUFFER_TOO_SMALL:
            check(status)
        buffer = ctypes.create_string_buffer(length.value + 1)
        check(
            library.yammle_voice_to_json(
                self._handle(), buffer, len(buffer), ctypes.byref(length)
            )
        )
        return buffer.raw[: length.value].decode("utf-8")

    def say(self, text, seed=None, rate=44100, sample_format="float32", gain_db=0.0,
            markup="tags", blips=False, cps=30.0):
        """The voice speaking text (str or UTF-8 bytes): a Line, whose events are ready.
        seed None takes the seed `yammle say` makes from the text and the voice. markup "tags"
        reads the tags in braces and brackets (`yammle say --markup`), "none" speaks every
        character. blips True reads the text in blips, one short blip per character at cps
        characters a second, 5 to 50 (`yammle say --blips --blips-cps`)."""
        return Line(self, utf8_bytes(text), seed, rate, sample_format, gain_db, markup, blips,
                    cps)

    def stream(self, text, block_frames=256, **options):
        """Yields the samples of say(text, **options) in blocks of block_frames, closing the
        line at the end."""
        with self.say(text, **options) as line:
            yield from line.blocks(block_frames)
