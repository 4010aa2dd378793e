#!/usr/bin/env python3
"""Prints the pixels of an xwd dump (xwd -id) at the given points, one
"r,g,b,a" line each. A window with an alpha channel keeps its alpha in the
bits outside the colour masks; other windows read as opaque (a = 255).

    xwd_pixel.py <file.xwd> x,y [x,y ...]
"""
import struct
import sys


def main():
    data = open(sys.argv[1], "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, depth, width, height = fields[0], fields[3], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask, ncolors = fields[14], fields[15], fields[16], fields[19]
    if bits_per_pixel != 32:
        sys.exit(f"xwd_pixel: {bits_per_pixel} bits per pixel, only 32 are read")
    pixels = header_size + ncolors * 12
    order = "<" if byte_order == 0 else ">"

    def channel(value, mask):
        shift = (mask & -mask).bit_length() - 1
        return (value & mask) >> shift

    alpha_mask = 0xFFFFFFFF & ~(red_mask | green_mask | blue_mask) if depth == 32 else 0
    for point in sys.argv[2:]:
        x, y = (int(v) for v in point.split(","))
        if not (0 <= x < width and 0 <= y < height):
            sys.exit(f"xwd_pixel: {x},{y} lies outside the {width}x{height} dump")
        (value,) = struct.unpack_from(order + "I", data, pixels + y * bytes_per_line + x * 4)
        a = channel(value, alpha_mask) if alpha_mask else 255
        print(f"{channel(value, red_mask)},{channel(value, green_mask)},{channel(value, blue_mask)},{a}")


if __name__ == "__main__":
    main()
