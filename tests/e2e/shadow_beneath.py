#!/usr/bin/env python3
"""Whether the balloon box's shadow shows what lies beneath it.

    shadow_beneath.py before.rgb after.rgb SCREEN_W SCREEN_H X Y W H RATIO

before.rgb and after.rgb are screen captures (8-bit RGB, row after row) of
the same screen without and with the box; X Y W H is the box window on the
screen in device pixels, RATIO the device pixel ratio. The right shadow band
lies 11 logical pixels in from the box's right edge, outside the body. There
every logical pixel of the shadow must be the screen beneath it darkened by
one factor: the mean of the device pixels it covers after is that factor
times their mean before, however the shadow was made (one colour per logical
pixel, or blended by a compositor per device pixel). A shadow copied from
another part of the screen leaves a large residue. Prints the factor and the
residue; exits 1 when the band does not show what lies beneath.

With --outside it checks instead that a compositor drew nothing around the
box: the 12 device pixels left of it are as before (a compositor's shadow
reaches out there; above or below the box lies the search box it points
at, which shows the keyboard focus leaving).
"""
import math
import sys


def edge(n, ratio):
    return math.ceil(n * ratio - 0.5 - 1e-9)


def main():
    outside = "--outside" in sys.argv
    args = [a for a in sys.argv[1:] if a != "--outside"]
    before_path, after_path = args[0], args[1]
    sw, sh, bx, by, bw, bh = (int(v) for v in args[2:8])
    ratio = float(args[8])
    before = open(before_path, "rb").read()
    after = open(after_path, "rb").read()
    if len(before) != sw * sh * 3 or len(after) != sw * sh * 3:
        print("captures of the wrong size")
        return 1

    def px(img, x, y):
        i = (y * sw + x) * 3
        return img[i], img[i + 1], img[i + 2]

    if outside:
        worst = 0
        points = [(bx - d, y) for d in range(1, 13) for y in range(by + 40, by + bh - 40, 7)]
        for x, y in points:
            if 0 <= x < sw and 0 <= y < sh:
                b, a = px(before, x, y), px(after, x, y)
                worst = max(worst, max(abs(p - q) for p, q in zip(a, b)))
        print(f"largest change around the box: {worst}")
        return 0 if worst <= 3 else 1

    lw = round(bw / ratio)
    lh = round(bh / ratio)
    column = lw - 11
    pairs = []
    for row in range(60, lh - 60):
        xs = range(edge(column, ratio), edge(column + 1, ratio))
        ys = range(edge(row, ratio), edge(row + 1, ratio))
        cells = [(bx + x, by + y) for y in ys for x in xs]
        n = len(cells)
        mb = [sum(px(before, x, y)[c] for x, y in cells) / n for c in range(3)]
        ma = [sum(px(after, x, y)[c] for x, y in cells) / n for c in range(3)]
        pairs.append((mb, ma))
    num = sum(b[c] * a[c] for b, a in pairs for c in range(3))
    den = sum(b[c] * b[c] for b, a in pairs for c in range(3))
    if den == 0:
        print("nothing beneath the band to compare")
        return 1
    factor = num / den
    residue = sum(abs(a[c] - factor * b[c]) for b, a in pairs for c in range(3)) / (3 * len(pairs))
    spread = sum(abs(b[c] - sum(bb[c] for bb, _ in pairs) / len(pairs)) for b, _ in pairs for c in range(3))
    spread /= 3 * len(pairs)
    print(f"shadow factor {factor:.3f}, residue {residue:.2f} (what lies beneath varies by {spread:.1f})")
    return 0 if 0.2 <= factor <= 0.9 and residue <= 3.0 else 1


if __name__ == "__main__":
    sys.exit(main())
