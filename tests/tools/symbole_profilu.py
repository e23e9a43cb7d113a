#!/usr/bin/python3
"""Writes the symbol drawings of the longitudinal profile shipped in data/Symbole/ as MGF files (one value a line,
CR LF). Coordinates are profile units (at a vertical scale of 1:100 one unit is 1 cm); the anchor rules of the
profile place a symbol by its extents, so each drawing starts at its own origin.
"""
import math
import os

BLACK = 0
WHITE = 0xFFFFFF


def real(v):
    mant, exp = f"{v:.16E}".split("E")
    sign = "-" if exp[0] == "-" else "+"
    return ("" if v < 0 else " ") + f"{mant}E{sign}{abs(int(exp)):03d}"


def box(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return [round(min(xs)), round(min(ys)), round(max(xs)), round(max(ys))]


def element(kind, points, width=1, fill=None, radii=None, centre=None):
    lines = [str(kind), "0", *map(str, box(points)), str(width), str(BLACK), "0"]
    if kind in (2, 3):
        lines += [real(0.0), ""]
    else:
        cx, cy = centre if centre else (sum(p[0] for p in points) / len(points), sum(p[1] for p in points) / len(points))
        lines += ["0", str(WHITE if fill is None else fill), "7" if fill is None else "0", "0", real(cx), real(cy)]
        if kind == 5:
            lines += [real(radii[0]), real(radii[1]), "Brak punktów"]
            return lines
    lines += ["Punkty", str(len(points) - 1)]
    for x, y in points:
        lines += [real(x), real(y)]
    return lines


def rect(x1, y1, x2, y2, fill=None, width=1):
    return element(4, [(x1, y1), (x1, y2), (x2, y2), (x2, y1)], width, fill)


def circle(x, y, r, fill=None):
    pts = [(x + r * math.cos(2 * math.pi * k / 60), y + r * math.sin(2 * math.pi * k / 60)) for k in range(60)]
    return element(5, pts, 1, fill, (r, r), (x, y))


def line(*pts):
    return element(2 if len(pts) == 2 else 3, list(pts))


SYMBOLS = {
    # A manhole: the shaft from the pipe up to the ground, its cone and the cover.
    "Studnia.mgf": [
        rect(0, 0, 120, 160, WHITE, 2),
        line((0, 160), (30, 220), (90, 220), (120, 160)),
        rect(25, 220, 95, 230, BLACK),
    ],
    # A street gully: the pot with its grate and the outlet stub.
    "Wpust.mgf": [
        rect(0, 0, 45, 100, WHITE, 2),
        rect(-5, 100, 50, 106, BLACK),
        line((45, 30), (75, 30)),
        line((45, 15), (75, 15)),
    ],
    # A hydrant: the standpipe from the main with its head and two outlets.
    "Hydrant.mgf": [
        line((20, 0), (20, 150)),
        rect(5, 150, 35, 190, WHITE, 2),
        circle(20, 200, 10, WHITE),
        line((0, 170), (5, 170)),
        line((35, 170), (40, 170)),
    ],
}


def main():
    folder = os.path.join(os.path.dirname(__file__), "..", "..", "data", "Symbole")
    os.makedirs(folder, exist_ok=True)
    for name, elements in SYMBOLS.items():
        lines = ["Elementy", str(len(elements) - 1)]
        for e in elements:
            lines += e
        with open(os.path.join(folder, name), "w", encoding="utf-8", newline="") as f:
            f.write("\r\n".join(lines) + "\r\n")


if __name__ == "__main__":
    main()
