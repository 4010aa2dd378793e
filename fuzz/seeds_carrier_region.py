#!/usr/bin/env python3
"""Writes the seeds of carrier_region_fuzzer into fuzz/corpus-carrier_region.

Each seed starts with a mode byte: even for region data, odd for a carrier
(then two bytes of region byte count, then the bitmap file). The layouts are
the ones ShapeData.h describes."""
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "corpus-carrier_region")


def region_data(rects, box=None, count=None, size=None):
    if box is None:
        box = (min(r[0] for r in rects), min(r[1] for r in rects),
               max(r[2] for r in rects), max(r[3] for r in rects)) if rects else (0, 0, 0, 0)
    n = len(rects) if count is None else count
    head = struct.pack("<IIII", 32, 1, n, 16 * n if size is None else size)
    return head + struct.pack("<4i", *box) + b"".join(struct.pack("<4i", *r) for r in rects)


def carrier(data):
    width = len(data) // 4 + 1
    row = (width * 3 + 3) // 4 * 4
    pixels = b"".join(data[k:k + 3] for k in range(0, len(data), 4))
    pixels += b"\0" * (row - len(pixels))
    header = b"BM" + struct.pack("<IHHI", 54 + row, 0, 0, 54)
    header += struct.pack("<IiiHHIIiiII", 40, width, 1, 1, 24, 0, row, 0, 0, 0, 0)
    return header + pixels


banded = [(2, 0, 5, 1), (8, 0, 9, 1), (1, 1, 10, 3), (1, 3, 10, 4), (0, 6, 4, 7)]
seeds = {
    "region-empty": region_data([]),
    "region-banded": region_data(banded),
    "region-unmerged-bands": region_data([(1, 0, 4, 2), (1, 2, 4, 5)]),
    "region-overlapping": region_data([(0, 0, 10, 10), (5, 5, 15, 15), (3, -2, 4, 20)]),
    "region-inverted-and-empty": region_data([(5, 5, 1, 1), (3, 3, 3, 9), (0, 0, 2, 2)]),
    "region-zero-buffer-size": region_data([(0, 0, 1, 1)], size=0),
    "region-far-coordinates": region_data([(-2**31, -2**31, 2**31 - 1, -2**31 + 1),
                                           (0, 2**31 - 2, 1, 2**31 - 1)]),
    "region-short": region_data([(0, 0, 1, 1)], count=3),
}
os.makedirs(out, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(out, name), "wb") as f:
        f.write(b"\0" + data)

for name, rects in {"carrier-banded": banded, "carrier-one-rect": [(0, 0, 20, 10)],
                    "carrier-empty": []}.items():
    data = region_data(rects)
    with open(os.path.join(out, name), "wb") as f:
        f.write(b"\1" + struct.pack("<H", len(data)) + carrier(data))
