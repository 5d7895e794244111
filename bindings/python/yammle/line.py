"""A line: a voice speaking a text, read once from start to end like a file, with its events."""

import array
import ctypes
import wave

from . import _library
from ._library import library
from .errors import check
from .events import event_from_raw
from .handle import Handle

# Sample format name: (yammle_sample_format, array type code, bytes per sample).
SAMPLE_FORMATS = {"float32": (0, "f", 4), "int16": (1, "h", 2)}
WAV_BLOCK_FRAMES = 4096

# yammle_markup
MARKUP_MODES = {"tags": 0, "none": 1}


class Line(Handle):
    """Made by Voice.say. Take its samples whole (samples) or in blocks (blocks, read), once."""

    def __init__(self, voice, text_bytes, seed, rate, sample_format, gain_db, markup, blips,
                 cps):
        if sample_format not in SAMPLE_FORMATS:
            raise ValueError(f"sample_format must be one of {', '.join(SAMPLE_FORMATS)}")
        if markup not in MARKUP_MODES:
            raise ValueError(f"markup must be one of {', '.join(MARKUP_MODES)}")
        options = _library.LineOptions()
        library.yammle_line_options_default(ctypes.byref(options))
        if seed is not None:
            if not 0 <= seed <= 0xFFFFFFFF:
                raise ValueError("seed must lie in 0..4294967295")
            options.use_seed = 1
            options.seed = seed
        options.sample_rate_hz = rate
        options.sample_format = SAMPLE_FORMATS[sample_format][0]
        options.gain_db = gain_db
        options.markup = MARKUP_MODES[markup]
        options.blips = 1 if blips else 0
        options.blips_per_second = cps
        pointer = ctypes.c_void_p()
        check(
            library.yammle_line_open(
                voice._handle(), text_bytes, len(text_bytes), options, ctypes.byref(pointer)
            )
        )
        self._adopt(pointer.value, library.yammle_line_free)
        self._voice = voice
        self._text_bytes = text_bytes
        self._gain_db = gain_db
        self._markup = markup
        self._blips = blips
        self._cps = cps
        self.sample_format = sample_format
        self.rate = rate
        self.frames = library.yammle_line_frames(pointer)
        self.seed = library.yammle_line_seed(pointer)
        self.events = self._read_events()
        self._position = 0
        self._samples = None

    def _read_events(self):
        count = ctypes.c_size_t()
        raw = library.yammle_line_events(self._handle(), ctypes.byref(count))
        return [event_from_raw(raw[index], self._text_bytes) for index in range(count.value)]

    @property
    def position(self):
        """Frames read so far."""
        return self._position

    def read(self, max_frames):
        """The next frames, at most max_frames of them: an array of floats or ints, empty at
        the end."""
        _, type_code, size = SAMPLE_FORMATS[self.sample_format]
        block = array.array(type_code, bytes(max_frames * size))
        address = block.buffer_info()[0] if max_frames else None
        count = library.yammle_line_read(self._handle(), address, max_frames)
        del block[count:]
        self._position += count
        return block

    def stop(self):
        """Ends the line early, as when a player skips it: it fades out over the next 5 ms from
        where reading stands and ends there. Returns the new length in frames, which frames holds from
        then on; events keeps those that start before it."""
        self.frames = library.yammle_line_stop(self._handle())
        self.events = self._read_events()
        return self.frames

    def blocks(self, block_frames):
        """Yields the frames from where reading stands to the end, block_frames at a time (the
        last block may be shorter)."""
        if block_frames <= 0:
            raise ValueError("block_frames must be positive")
        while block := self.read(block_frames):
            yield block

    @property
    def samples(self):
        """Every frame of the line, read on first use; the line must not have been read yet."""
        if self._samples is None:
            if self._position != 0:
                raise ValueError("the line was read in blocks already; its samples are gone")
            self._samples = self.read(self.frames)
        return self._samples

    def write_wav(self, path):
        """Writes the line as a mono 16-bit WAV file, sample for sample as `yammle say`, from a
        16-bit line of the same voice (which must still be open), seed and rate."""
        pcm = Line(self._voice, self._text_bytes, self.seed, self.rate, "int16", self._gain_db,
                   self._markup, self._blips, self._cps)
        with pcm:
            with wave.open(str(path), "wb") as file:
                file.setnchannels(1)
                file.setsampwidth(2)
                file.setframerate(self.rate)
                for block in pcm.blocks(WAV_BLOCK_FRAMES):
                    file.writeframes(block)

