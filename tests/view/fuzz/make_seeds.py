#!/usr/bin/env python3
"""Writes the PCX reader's seed corpus: one small file per layout and path."""
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent / "corpus"


def header(width, height, bits, planes, bytes_per_line, manufacturer=10):
    h = bytearray(128)
    h[0] = manufacturer
    h[1] = 5
    h[2] = 1
    h[3] = bits
    struct.pack_into("<hhhh", h, 4, 0, 0, width - 1, height - 1)
    for i in range(16):
        h[16 + i * 3:19 + i * 3] = bytes((i * 16, 255 - i * 16, i))
    h[65] = planes
    struct.pack_into("<h", h, 66, bytes_per_line)
    return bytes(h)


def palette(marker=12):
    return bytes([marker]) + bytes(c for i in range(256) for c in (i, 255 - i, i // 2))


def main():
    HERE.mkdir(exist_ok=True)
    rows256 = bytes([1, 0xC0, 99, 0xC8, 200, 3, 4, 5, 0xC1, 250, 7, 8, 0xC6, 9])
    seeds = {
        "256-colours.pcx": header(5, 3, 8, 1, 6) + rows256 + palette(),
        "256-no-marker.pcx": header(5, 3, 8, 1, 6) + rows256 + palette(11),
        "16-colours.pcx": header(9, 2, 1, 4, 2)
        + bytes([0xAA, 0x80, 0xC1, 0xCC, 0x00, 0xC1, 0xF0, 0x00, 0x00, 0x80, 0xC8, 0xFF]),
        "16-colours-short.pcx": header(8, 3, 1, 4, 1) + bytes([0xC4, 0x0F]),
        "24-bit.pcx": header(4, 2, 8, 3, 4) + bytes(24),
        "not-pcx.pcx": header(4, 2, 8, 1, 4, manufacturer=11) + bytes(8),
        "header-only.pcx": header(4, 2, 8, 1, 4)[:70],
        # Headers the reader refuses before decoding.
        "width-0.pcx": header(0, 2, 8, 1, 4) + bytes(8) + palette(),
        "width-16385.pcx": header(16385, 1, 8, 1, 16386) + bytes(8) + palette(),
        "height-16385.pcx": header(4, 16385, 8, 1, 4) + bytes(8) + palette(),
        "no-bytes-per-line.pcx": header(4, 2, 8, 1, 0) + bytes(8) + palette(),
        "negative-bytes-per-line.pcx": header(4, 2, 8, 1, -4) + bytes(8) + palette(),
        "line-too-short-256.pcx": header(10, 1, 8, 1, 9) + bytes(10) + palette(),
        "planes-too-short-16.pcx": header(17, 1, 1, 4, 2) + bytes(8),
        "no-room-for-palette.pcx": header(4, 2, 8, 1, 4) + bytes([0xC4, 1, 0xC4, 2]) + palette()[:300],
        "largest-little-data.pcx": header(16384, 16384, 8, 1, 16384) + bytes(8) + palette(),
        "data-ends-early.pcx": header(4, 300, 8, 1, 4) + bytes([0xC4, 1]) + bytes(769),
    }
    for name, data in seeds.items():
        (HERE / name).write_bytes(data)


if __name__ == "__main__":
    main()
