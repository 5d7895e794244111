#!/usr/bin/env python3
"""Checks PlayImage.bmp: the 1-bit picture the Play button decodes, and that it is up to date.

It reads the headers and palette field by field, looks at how much of the picture
is black and where, and redraws the picture to compare it byte for byte with the
committed file. Exit code 0 when every check passes, 1 otherwise.

Usage: check_play_image.py [BMP]   (default: PlayImage.bmp beside this script)
"""

import pathlib
import struct
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
WIDTH = 200
HEIGHT = 177
ROW_BYTES = 28
PIXEL_OFFSET = 62
FILE_SIZE = 5018
PIXEL_BYTES = 4956


def read_pixels(data):
    """Rows from top to bottom, True for black, from a bottom-up 1-bit BMP."""
    rows = []
    for stored_row in range(HEIGHT):
        start = PIXEL_OFFSET + stored_row * ROW_BYTES
        packed = data[start : start + ROW_BYTES]
        bits = [not packed[column // 8] & (0x80 >> (column % 8)) for column in range(WIDTH)]
        rows.append(bits)
    rows.reverse()
    return rows


def black_runs(column_values):
    """Number of separate black stretches in a line of pixels."""
    runs = 0
    previous = False
    for black in column_values:
        if black and not previous:
            runs += 1
        previous = black
    return runs


def check_layout(data, failures):
    def expect(name, actual, wanted):
        if actual not in wanted:
            failures.append(f"{name} is {actual!r}, expected {' or '.join(map(repr, wanted))}")

    expect("file size", len(data), [FILE_SIZE])
    if len(data) < PIXEL_OFFSET:
        return False
    magic, file_size, reserved1, reserved2, offset = struct.unpack_from("<2sIHHI", data, 0)
    expect("signature", magic, [b"BM"])
    expect("file size field", file_size, [FILE_SIZE])
    expect("reserved fields", (reserved1, reserved2), [(0, 0)])
    expect("pixel data offset", offset, [PIXEL_OFFSET])
    (
        header_size,
        width,
        height,
        planes,
        bits_per_pixel,
        compression,
        image_size,
        x_resolution,
        y_resolution,
        colours_used,
        colours_important,
    ) = struct.unpack_from("<IiiHHIIiiII", data, 14)
    expect("information header size", header_size, [40])
    expect("width", width, [WIDTH])
    expect("height (positive: rows bottom-up)", height, [HEIGHT])
    expect("planes", planes, [1])
    expect("bits per pixel", bits_per_pixel, [1])
    expect("compression", compression, [0])
    expect("pixel data size", image_size, [PIXEL_BYTES])
    expect("horizontal resolution", x_resolution, [2835, 0])
    expect("vertical resolution", y_resolution, [2835, 0])
    expect("colours used", colours_used, [0, 2])
    expect("important colours", colours_important, [0, 2])
    expect("palette entry 0 (black)", data[54:58], [bytes((0, 0, 0, 0))])
    expect("palette entry 1 (white)", data[58:62], [bytes((255, 255, 255, 0))])
    return len(data) == FILE_SIZE


def check_picture(rows, failures):
    black = sum(sum(row) for row in rows)
    fraction = black / (WIDTH * HEIGHT)
    if not 0.25 <= fraction <= 0.60:
        failures.append(f"black covers {fraction:.1%} of the picture, expected 25% to 60%")

    # The head and neck sit in the left three quarters; the right quarter holds only the
    # three speech lines on a white ground.
    right_quarter = WIDTH * 3 // 4
    left_black = sum(sum(row[:right_quarter]) for row in rows)
    if left_black / (right_quarter * HEIGHT) < 0.40:
        failures.append("the head fills too little of the left three quarters")
    right_black = sum(sum(row[right_quarter:]) for row in rows)
    right_fraction = right_black / ((WIDTH - right_quarter) * HEIGHT)
    if right_fraction > 0.15:
        failures.append(f"the right quarter is {right_fraction:.1%} black, expected a white ground")
    edges = [rows[0][right_quarter:], rows[-1][right_quarter:]]
    edges += [[row[-1] for row in rows]]
    if any(any(edge) for edge in edges):
        failures.append("the right quarter's ground does not reach the picture's edges in white")

    # Rows run bottom-up: the neck reaches the bottom edge and the crown stays below the top.
    if any(rows[0]) or not any(rows[-1][:right_quarter]):
        failures.append("the picture is upside down: the neck must reach the bottom edge")

    # A vertical cut through the right quarter crosses the three lines.
    cut = WIDTH * 7 // 8
    runs = black_runs([row[cut] for row in rows])
    if runs != 3:
        failures.append(f"column {cut} crosses {runs} black stretches, expected 3 speech lines")

    # The head is a silhouette: from the back of the head to the face, one black stretch.
    middle = HEIGHT // 2
    if black_runs(rows[middle][:right_quarter]) != 1:
        failures.append(f"row {middle} of the head is not one solid stretch")


def check_reproducible(data, failures):
    with tempfile.TemporaryDirectory() as folder:
        redrawn_path = pathlib.Path(folder) / "PlayImage.bmp"
        drawn = subprocess.run(
            [sys.executable, str(HERE / "draw_play_image.py"), str(redrawn_path)],
            capture_output=True,
            text=True,
        )
        if drawn.returncode != 0:
            failures.append(f"draw_play_image.py failed: {drawn.stderr.strip()}")
            return
        if redrawn_path.read_bytes() != data:
            failures.append("draw_play_image.py no longer reproduces the BMP byte for byte")


def main(arguments):
    path = pathlib.Path(arguments[0]) if arguments else HERE / "PlayImage.bmp"
    data = path.read_bytes()
    failures = []
    if check_layout(data, failures):
        check_picture(read_pixels(data), failures)
    check_reproducible(data, failures)
    for failure in failures:
        print(f"{path.name}: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
