"""The exception a failing libyammle call raises, with its status and message."""

import enum

from ._library import library


class Status(enum.IntEnum):
    """yammle_status."""

    OK = 0
    NULL_ARGUMENT = 1
    OUT_OF_RANGE = 2
    BAD_UTF8 = 3
    BAD_VOICE = 4
    UNKNOWN_VOICE = 5
    NOTHING_TO_SAY = 6
    TEXT_TOO_LONG = 7
    BUFFER_TOO_SMALL = 8
    OUT_OF_MEMORY = 9
    INTERNAL = 10
    BAD_TAG = 11


class YammleError(Exception):
    """A libyammle call failed: status is its Status, message the library's sentence."""

    def __init__(self, status, message):
        super().__init__(message)
        self.status = status
        self.message = message


def check(status):
    """Raises YammleError with the calling thread's message unless status is OK."""
    if status != Status.OK:
        message = library.yammle_error_message().decode("utf-8", "replace")
        try:
            status = Status(status)
        except ValueError:
            pass
        raise YammleError(status, message)
