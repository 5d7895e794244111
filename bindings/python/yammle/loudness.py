"""Loudness normalisation of float samples, as `yammle --loudness`."""

import array
import ctypes
import dataclasses

from . import _library
from ._library import library
from .errors import check


@dataclasses.dataclass(frozen=True)
class Loudness:
    """yammle_loudness_result, with the scaled samples."""

    samples: array.array
    measured: bool  # False: silence or too quiet to measure; the samples were left alone
    peak_limited: bool  # True: the target would have put the true peak above -1 dBTP
    gain_db: float
    reached_lufs: float


def normalize_loudness(samples, rate, target_lufs):
    """A copy of the mono samples (floats) scaled to the integrated loudness target_lufs, or
    less where the true peak would pass -1 dBTP."""
    scaled = array.array("f", samples)
    result = _library.LoudnessResult()
    address = scaled.buffer_info()[0] if scaled else None
    check(
        library.yammle_normalize_loudness(
            address, len(scaled), rate, target_lufs, ctypes.byref(result)
        )
    )
    return Loudness(scaled, bool(result.measured), bool(result.peak_limited), result.gain_db,
                    result.reached_lufs)
