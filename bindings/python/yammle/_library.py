"""The shared library libyammle and the declarations of include/yammle/yammle.h the package
uses."""

import ctypes
import ctypes.util
import os

_ENVIRONMENT_VARIABLE = "YAMMLE_LIBRARY"
_SONAME = "libyammle.so.0"


class RawEvent(ctypes.Structure):
    """yammle_event."""

    _fields_ = [
        ("kind", ctypes.c_int),
        ("frame", ctypes.c_int64),
        ("length_frames", ctypes.c_int64),
        ("byte_begin", ctypes.c_size_t),
        ("byte_end", ctypes.c_size_t),
        ("char_begin", ctypes.c_size_t),
        ("char_end", ctypes.c_size_t),
        ("utf16_begin", ctypes.c_size_t),
        ("utf16_end", ctypes.c_size_t),
        ("mouth_shape", ctypes.c_char),
        ("pause", ctypes.c_int),
        ("note_hz", ctypes.c_double),
        ("preset_number", ctypes.c_int32),
        ("effects", ctypes.c_uint32),
    ]


class LineOptions(ctypes.Structure):
    """yammle_line_options."""

    _fields_ = [
        ("struct_size", ctypes.c_size_t),
        ("use_seed", ctypes.c_int32),
        ("seed", ctypes.c_uint32),
        ("sample_rate_hz", ctypes.c_int32),
        ("sample_format", ctypes.c_int),
        ("gain_db", ctypes.c_double),
        ("markup", ctypes.c_int32),
        ("blips", ctypes.c_int32),
        ("blips_per_second", ctypes.c_double),
    ]


class LoudnessResult(ctypes.Structure):
    """yammle_loudness_result."""

    _fields_ = [
        ("measured", ctypes.c_int32),
        ("peak_limited", ctypes.c_int32),
        ("gain_db", ctypes.c_double),
        ("reached_lufs", ctypes.c_double),
    ]


_P = ctypes.POINTER
_VOIDP = ctypes.c_void_p
_STATUS = ctypes.c_int

# name: (result type, argument types)
_FUNCTIONS = {
    "yammle_version": (ctypes.c_char_p, []),
    "yammle_error_message": (ctypes.c_char_p, []),
    "yammle_voice_names": (_P(ctypes.c_char_p), []),
    "yammle_voice_from_name": (_STATUS, [ctypes.c_char_p, _P(_VOIDP)]),
    "yammle_voice_from_json": (_STATUS, [ctypes.c_char_p, ctypes.c_size_t, _P(_VOIDP)]),
    "yammle_voice_to_json": (
        _STATUS,
        [_VOIDP, ctypes.c_char_p, ctypes.c_size_t, _P(ctypes.c_size_t)],
    ),
    "yammle_voice_free": (None, [_VOIDP]),
    "yammle_line_options_default": (None, [_P(LineOptions)]),
    "yammle_line_open": (
        _STATUS,
        [_VOIDP, ctypes.c_char_p, ctypes.c_size_t, _P(LineOptions), _P(_VOIDP)],
    ),
    "yammle_line_frames": (ctypes.c_int64, [_VOIDP]),
    "yammle_line_stop": (ctypes.c_int64, [_VOIDP]),
    "yammle_line_seed": (ctypes.c_uint32, [_VOIDP]),
    "yammle_line_read": (ctypes.c_size_t, [_VOIDP, _VOIDP, ctypes.c_size_t]),
    "yammle_line_events": (_P(RawEvent), [_VOIDP, _P(ctypes.c_size_t)]),
    "yammle_line_free": (None, [_VOIDP]),
    "yammle_normalize_loudness": (
        _STATUS,
        [_VOIDP, ctypes.c_size_t, ctypes.c_int32, ctypes.c_double, _P(LoudnessResult)],
    ),
}


def _load():
    """Loads the library named by YAMMLE_LIBRARY, else the one the system's loader finds."""
    path = os.environ.get(_ENVIRONMENT_VARIABLE) or ctypes.util.find_library("yammle") or _SONAME
    try:
        library = ctypes.CDLL(path)
    except OSError as error:
        raise OSError(
            f"libyammle could not be loaded from {path!r} ({error}); set "
            f"{_ENVIRONMENT_VARIABLE} to the path of libyammle.so"
        ) from error
    for name, (result, arguments) in _FUNCTIONS.items():
        function = getattr(library, name)
        function.restype = result
        function.argtypes = arguments
    return library


library = _load()


def version():
    """The linked library's version, "MAJOR.MINOR.PATCH"."""
    return library.yammle_version().decode("ascii")
