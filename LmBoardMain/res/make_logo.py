#!/usr/bin/env python3
"""Draws the board's window icon: a white board with a blue frame and a pen
stroke, written as a PNG-in-ICO file (sizes 32 and 64), or, for a name ending
in ".png", as one 128-pixel PNG (the desktop entry's icon)."""
import struct
import sys
import zlib


def png(size):
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            edge = size // 8
            inside = edge <= x < size - edge and edge <= y < size - edge
            frame = (edge - max(1, size // 32) <= x < size - edge + max(1, size // 32) and
                     edge - max(1, size // 32) <= y < size - edge + max(1, size // 32))
            # a diagonal ink stroke across the board
            t = (x - edge) / max(1, size - 2 * edge)
            stroke_y = edge + (size - 2 * edge) * (0.75 - 0.5 * t)
            on_stroke = inside and abs(y - stroke_y) <= max(1, size // 24)
            if on_stroke:
                px = (30, 30, 30, 255)
            elif inside:
                px = (255, 255, 255, 255)
            elif frame:
                px = (33, 110, 220, 255)
            else:
                px = (0, 0, 0, 0)
            row += bytes(px)
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(sizes):
    images = [png(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as f:
        f.write(png(128) if sys.argv[1].endswith(".png") else ico([32, 64]))
