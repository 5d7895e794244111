#!/usr/bin/env python3
"""Draws the Play button picture, a speaking head in profile, as a 1-bit BMP.

The head is a closed outline (back of the head, forehead, brow, nose, lips
around an open mouth, chin, jaw and neck) smoothed with a Catmull-Rom spline
and filled by even-odd scanline crossing; the three speech lines are thick
segments. Only the standard library is used, so the picture can be redrawn
anywhere and comes out the same byte for byte.

Usage: draw_play_image.py [OUTPUT]   (default: PlayImage.bmp beside this script)
"""

import math
import pathlib
import struct
import sys

WIDTH = 200
HEIGHT = 177
ROW_BYTES = 28  # 200 bits rounded up to a multiple of four bytes
PIXELS_PER_METRE = 2835  # 72 dpi
PALETTE = bytes((0, 0, 0, 0, 255, 255, 255, 0))  # index 0 black, index 1 white

# Outline of the head, clockwise from the crown, in pixels (x right, y down).
HEAD_OUTLINE = [
    (78, 6),  # crown
    (104, 9),
    (122, 20),
    (131, 36),  # forehead
    (134, 54),
    (135, 63),  # brow ridge
    (133, 70),  # eye socket
    (136, 78),
    (144, 90),  # bridge of the nose
    (153, 101),  # tip of the nose
    (146, 105),
    (138, 106),  # under the nose
    (139, 110),
    (144, 113),  # upper lip
    (141, 117),
    (123, 122),  # corner of the open mouth
    (137, 128),
    (143, 133),  # lower lip
    (137, 137),
    (137, 141),  # dimple above the chin
    (140, 147),  # chin
    (135, 154),
    (122, 158),  # under the jaw
    (108, 160),
    (103, 167),  # throat
    (102, 177),  # front of the neck at the bottom edge
    (40, 177),  # back of the neck at the bottom edge
    (42, 158),
    (30, 140),  # nape
    (16, 114),  # back of the head
    (11, 84),
    (17, 52),
    (33, 27),
    (54, 12),
]

# Points that keep their corner: the bottom edge of the neck.
SHARP_POINTS = {(102, 177), (40, 177)}

SPLINE_STEPS = 8

# Speech lines leaving the mouth: rising, level, falling.
SPEECH_LINES = [
    ((152, 111), (188, 90)),
    ((156, 123), (195, 123)),
    ((152, 135), (188, 156)),
]
SPEECH_LINE_WIDTH = 7.0


def catmull_rom(p0, p1, p2, p3, t):
    """Point at t in [0, 1] on the uniform Catmull-Rom segment from p1 to p2."""
    t2 = t * t
    t3 = t2 * t
    return tuple(
        0.5
        * (
            2.0 * b
            + (c - a) * t
            + (2.0 * a - 5.0 * b + 4.0 * c - d) * t2
            + (3.0 * b - a - 3.0 * c + d) * t3
        )
        for a, b, c, d in zip(p0, p1, p2, p3)
    )


def smooth_outline(points):
    """Dense polygon through the given points; edges touching a sharp point stay straight."""
    count = len(points)
    result = []
    for index in range(count):
        p0 = points[index - 1]
        p1 = points[index]
        p2 = points[(index + 1) % count]
        p3 = points[(index + 2) % count]
        if p1 in SHARP_POINTS or p2 in SHARP_POINTS:
            result.append(p1)
            continue
        for step in range(SPLINE_STEPS):
            result.append(catmull_rom(p0, p1, p2, p3, step / SPLINE_STEPS))
    return result


def fill_polygon(canvas, polygon):
    """Sets to black every pixel whose centre lies inside the polygon (even-odd rule)."""
    edges = list(zip(polygon, polygon[1:] + polygon[:1]))
    for row in range(HEIGHT):
        y = row + 0.5
        crossings = []
        for (x1, y1), (x2, y2) in edges:
            if (y1 <= y) != (y2 <= y):
                crossings.append(x1 + (y - y1) * (x2 - x1) / (y2 - y1))
        crossings.sort()
        for left, right in zip(crossings[0::2], crossings[1::2]):
            first = max(0, math.ceil(left - 0.5))
            last = min(WIDTH - 1, math.floor(right - 0.5))
            for column in range(first, last + 1):
                canvas[row][column] = True


def distance_to_segment(x, y, start, end):
    (x1, y1), (x2, y2) = start, end
    dx, dy = x2 - x1, y2 - y1
    along = ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)
    along = min(1.0, max(0.0, along))
    return math.hypot(x - (x1 + along * dx), y - (y1 + along * dy))


def draw_segment(canvas, start, end, width):
    """Sets to black every pixel whose centre is within width / 2 of the segment."""
    half = width / 2.0
    left = max(0, int(min(start[0], end[0]) - half) - 1)
    right = min(WIDTH - 1, int(max(start[0], end[0]) + half) + 1)
    top = max(0, int(min(start[1], end[1]) - half) - 1)
    bottom = min(HEIGHT - 1, int(max(start[1], end[1]) + half) + 1)
    for row in range(top, bottom + 1):
        for column in range(left, right + 1):
            if distance_to_segment(column + 0.5, row + 0.5, start, end) <= half:
                canvas[row][column] = True


def draw_picture():
    """Rows from top to bottom, True for black."""
    canvas = [[False] * WIDTH for _ in range(HEIGHT)]
    fill_polygon(canvas, smooth_outline(HEAD_OUTLINE))
    for start, end in SPEECH_LINES:
        draw_segment(canvas, start, end, SPEECH_LINE_WIDTH)
    return canvas


def encode_bmp(canvas):
    """A Windows BMP: file header, 40-byte information header, palette, rows bottom-up."""
    pixels = bytearray()
    for row in reversed(canvas):
        packed = bytearray(ROW_BYTES)
        for column, black in enumerate(row):
            if not black:
                packed[column // 8] |= 0x80 >> (column % 8)
        pixels += packed
    pixel_offset = 14 + 40 + len(PALETTE)
    file_size = pixel_offset + len(pixels)
    file_header = struct.pack("<2sIHHI", b"BM", file_size, 0, 0, pixel_offset)
    info_header = struct.pack(
        "<IiiHHIIiiII",
        40,
        WIDTH,
        HEIGHT,
        1,
        1,
        0,
        len(pixels),
        PIXELS_PER_METRE,
        PIXELS_PER_METRE,
        2,
        0,
    )
    return file_header + info_header + PALETTE + bytes(pixels)


def main(arguments):
    if len(arguments) > 1:
        sys.stderr.write(__doc__)
        return 2
    default = pathlib.Path(__file__).resolve().parent / "PlayImage.bmp"
    output = pathlib.Path(arguments[0]) if arguments else default
    output.write_bytes(encode_bmp(draw_picture()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
