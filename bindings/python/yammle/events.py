"""A line's events as Python values, each with the text it reveals or speaks."""

import dataclasses
import enum


class EventKind(enum.IntEnum):
    """yammle_event_kind."""

    CHARACTER = 0
    SYLLABLE = 1
    PAUSE = 2
    MOUTH = 3


class PauseKind(enum.IntEnum):
    """yammle_pause_kind."""

    NONE = 0
    WORD_GAP = 1
    SHORT = 2
    LONG = 3


@dataclasses.dataclass(frozen=True)
class Event:
    """yammle_event, with text: the bytes [byte_begin, byte_end) of the line's text, decoded."""

    kind: EventKind
    frame: int
    length_frames: int
    text: str
    byte_begin: int
    byte_end: int
    char_begin: int
    char_end: int
    utf16_begin: int
    utf16_end: int
    mouth_shape: str  # "A"-"H" or "X" for mouth cues, "" otherwise
    pause: PauseKind
    note_hz: float
    preset_number: int
    effects: int


def event_from_raw(raw, text_bytes):
    """The Event of a yammle_event of a line spoken from text_bytes."""
    return Event(
        kind=EventKind(raw.kind),
        frame=raw.frame,
        length_frames=raw.length_frames,
        text=text_bytes[raw.byte_begin : raw.byte_end].decode("utf-8"),
        byte_begin=raw.byte_begin,
        byte_end=raw.byte_end,
        char_begin=raw.char_begin,
        char_end=raw.char_end,
        utf16_begin=raw.utf16_begin,
        utf16_end=raw.utf16_end,
        mouth_shape=raw.mouth_shape.decode("ascii").rstrip("\0"),
        pause=PauseKind(raw.pause),
        note_hz=raw.note_hz,
        preset_number=raw.preset_number,
        effects=raw.effects,
    )
