"""Speech-like babble for games and tools: Python over the C library libyammle (ctypes).

    import yammle
    with yammle.Voice("robot") as voice, voice.say("Hello there!") as line:
        line.write_wav("hello.wav")

The library is the one named by the environment variable YAMMLE_LIBRARY, else the one the
system's loader finds (libyammle.so.0).
"""

from ._library import version
from .errors import Status, YammleError
from .events import Event, EventKind, PauseKind
from .line import Line
from .loudness import Loudness, normalize_loudness
from .voice import Voice, voice_names

__all__ = [
    "Event",
    "EventKind",
    "Line",
    "Loudness",
    "PauseKind",
    "Status",
    "Voice",
    "YammleError",
    "normalize_loudness",
    "version",
    "voice_names",
]

