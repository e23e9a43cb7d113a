#!/usr/bin/python3
# dxf_wprowadzanie.py: writes the map the manhole entry is tried on (tests/fixtures/ui/wprowadzanie.dxf) with
# python3-ezdxf: four manholes in a row, two drawn as circles and two as crosses, each with five 20 m pipes at 0, 37,
# 90, 180 and 271 degrees (counter-clockwise from east). At the first circle and the first cross the pipes end at the
# symbol's edge (0.6 m from the centre), at the others at its centre; every other pipe is drawn towards the manhole,
# the rest away from it. The tests keep the same table.
# Run: /usr/bin/python3 tests/tools/dxf_wprowadzanie.py
import math
import os

import ezdxf

import dxf_fixtures

ezdxf.options.write_fixed_meta_data_for_testing = True

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "ui", "wprowadzanie.dxf")

# (symbol, centre in m, distance of the pipes' near ends from the centre)
STUDNIE = [("okrag", (30.0, 30.0), 0.6), ("okrag", (90.0, 30.0), 0.0), ("krzyz", (150.0, 30.0), 0.6),
           ("krzyz", (210.0, 30.0), 0.0)]
KATY = [0.0, 37.0, 90.0, 180.0, 271.0]
DLUGOSC = 20.0  # from the centre to a pipe's far end
PROMIEN = 0.6


def main():
    doc = ezdxf.new("R2000")
    doc.layers.add("STUDNIE", color=5)
    doc.layers.add("KANALIZACJA", color=134)
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (240, 0), (240, 60), (0, 60)], close=True)
    for symbol, (x, y), blisko in STUDNIE:
        if symbol == "okrag":
            msp.add_circle((x, y), PROMIEN, dxfattribs={"layer": "STUDNIE"})
        else:
            for dx, dy in ((1, 1), (1, -1)):
                msp.add_line((x - dx * PROMIEN, y - dy * PROMIEN), (x + dx * PROMIEN, y + dy * PROMIEN),
                             dxfattribs={"layer": "STUDNIE"})
        for i, kat in enumerate(KATY):
            ux, uy = math.cos(math.radians(kat)), math.sin(math.radians(kat))
            bliski = (x + blisko * ux, y + blisko * uy)
            daleki = (x + DLUGOSC * ux, y + DLUGOSC * uy)
            a, b = (bliski, daleki) if i % 2 == 0 else (daleki, bliski)
            msp.add_line(a, b, dxfattribs={"layer": "KANALIZACJA"})
    box = dxf_fixtures.set_extents(doc)
    doc.saveas(OUT)
    dxf_fixtures.patch_extents(OUT, box)


if __name__ == "__main__":
    main()
