#!/usr/bin/env python3
"""Draws the capture program's icons and selection cursor and writes them as .ico/.cur files.

Run from any folder: python3 make_icons.py [output folder, default: this script's folder].
Standard library only; the output is deterministic, so the committed files can be compared with a fresh run.
"""

import struct
import sys
from pathlib import Path

TRANSPARENT = (0, 0, 0, 0)


class Canvas:
    """A square RGBA raster, row 0 at the top."""

    def __init__(self, size):
        self.size = size
        self.px = [[TRANSPARENT] * size for _ in range(size)]

    def put(self, x, y, rgba):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = rgba

    def fill(self, x0, y0, x1, y1, rgba):
        """Fills the inclusive rectangle x0..x1, y0..y1."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, rgba)

    def frame(self, x0, y0, x1, y1, width, rgba):
        self.fill(x0, y0, x1, y0 + width - 1, rgba)
        self.fill(x0, y1 - width + 1, x1, y1, rgba)
        self.fill(x0, y0, x0 + width - 1, y1, rgba)
        self.fill(x1 - width + 1, y0, x1, y1, rgba)


def dib(canvas):
    """BITMAPINFOHEADER + 32-bit BGRA rows bottom-up + 1-bit AND mask, as stored in .ico/.cur files."""
    n = canvas.size
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    for row in reversed(canvas.px):
        for r, g, b, a in row:
            colour += bytes((b, g, r, a))
    mask = bytearray()
    stride = ((n + 31) // 32) * 4
    for row in reversed(canvas.px):
        bits = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colour + mask


def container(kind, images):
    """kind 1: icon; 2: cursor. images: list of (canvas, (hot_x, hot_y) or None)."""
    out = bytearray(struct.pack("<HHH", 0, kind, len(images)))
    offset = 6 + 16 * len(images)
    blobs = []
    for canvas, hot in images:
        blob = dib(canvas)
        side = canvas.size if canvas.size < 256 else 0
        if kind == 1:
            planes_or_x, bits_or_y = 1, 32
        else:
            planes_or_x, bits_or_y = hot
        out += struct.pack("<BBBBHHII", side, side, 0, 0, planes_or_x, bits_or_y, len(blob), offset)
        offset += len(blob)
        blobs.append(blob)
    for blob in blobs:
        out += blob
    return bytes(out)


def selection_cursor():
    """32x32 crosshair with an open centre: black lines edged in white so it shows on any background."""
    c = Canvas(32)
    black, white = (0, 0, 0, 255), (255, 255, 255, 255)
    mid, reach, gap = 15, 13, 3
    for edge_pass, colour, grow in ((0, white, 1), (1, black, 0)):
        for sign in (-1, 1):
            near, far = mid + sign * gap, mid + sign * reach
            lo, hi = min(near, far), max(near, far)
            c.fill(mid - grow, lo - grow, mid + grow, hi + grow, colour)  # vertical arm
            c.fill(lo - grow, mid - grow, hi + grow, mid + grow, colour)  # horizontal arm
    c.fill(mid - 1, mid - 1, mid + 1, mid + 1, white)
    c.put(mid, mid, black)
    return c, (mid, mid)


def app_icon(size):
    """A rounded blue tile with a dashed white selection frame and red corner handles."""
    c = Canvas(size)
    unit = size / 16
    blue, edge = (32, 96, 176, 255), (16, 56, 112, 255)
    white, red = (255, 255, 255, 255), (224, 40, 40, 255)
    c.fill(0, 0, size - 1, size - 1, blue)
    c.frame(0, 0, size - 1, size - 1, max(1, round(unit / 2)), edge)
    for x, y in ((0, 0), (size - 1, 0), (0, size - 1), (size - 1, size - 1)):
        c.put(x, y, TRANSPARENT)
    lo, hi, line = round(3 * unit), size - 1 - round(3 * unit), max(1, round(unit))
    dash = max(2, round(2 * unit))
    for i in range(lo, hi + 1):
        if ((i - lo) // dash) % 2 == 0:
            c.fill(i, lo, i, lo + line - 1, white)
            c.fill(i, hi - line + 1, i, hi, white)
            c.fill(lo, i, lo + line - 1, i, white)
            c.fill(hi - line + 1, i, hi, i, white)
    knob = max(2, round(2 * unit))
    for x, y in ((lo, lo), (hi, lo), (lo, hi), (hi, hi)):
        c.fill(x - knob // 2, y - knob // 2, x - knob // 2 + knob - 1, y - knob // 2 + knob - 1, red)
    return c


def tray_icon(line, fill):
    """16x16 selection frame: the tray shows it red while selection mode is on and grey while it is off."""
    c = Canvas(16)
    c.fill(2, 2, 13, 13, fill)
    c.frame(1, 1, 14, 14, 2, line)
    for x, y in ((0, 0), (13, 0), (0, 13), (13, 13)):
        c.fill(x, y, x + 2, y + 2, line)
    return c


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent
    out.mkdir(parents=True, exist_ok=True)
    files = {
        "selection.cur": container(2, [selection_cursor()]),
        "app.ico": container(1, [(app_icon(s), None) for s in (16, 32, 48)]),
        "tray_on.ico": container(1, [(tray_icon((220, 30, 30, 255), (255, 200, 200, 160)), None)]),
        "tray_off.ico": container(1, [(tray_icon((128, 128, 128, 255), (220, 220, 220, 160)), None)]),
    }
    for name, data in files.items():
        (out / name).write_bytes(data)


if __name__ == "__main__":
    main()
