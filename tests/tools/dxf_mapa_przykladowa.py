#!/usr/bin/python3
# dxf_mapa_przykladowa.py: writes the sample site map shipped with the program (data/Mapy/Osiedle przykładowe.dxf)
# with python3-ezdxf: a small housing estate with streets, parcels, buildings, manholes with their elevation labels
# and the sewer pipes between them. Run: /usr/bin/python3 tests/tools/dxf_mapa_przykladowa.py
import os

import ezdxf

import dxf_fixtures

ezdxf.options.write_fixed_meta_data_for_testing = True

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "Mapy",
                   "Osiedle przykładowe.dxf")

# Manholes: label, centre (m), ground and bottom elevations; the pipes run along the list.
STUDNIE = [("S1", (20.0, 60.0), 104.20, 101.80), ("S2", (70.0, 60.0), 104.05, 101.55),
           ("S3", (120.0, 60.0), 103.90, 101.30), ("S4", (170.0, 60.0), 103.70, 101.05),
           ("S5", (120.0, 110.0), 104.60, 102.10), ("S6", (120.0, 15.0), 103.85, 101.60)]
RURY = [("S1", "S2"), ("S2", "S3"), ("S3", "S4"), ("S5", "S3"), ("S6", "S3")]


def main():
    doc = ezdxf.new("R2013")
    # Colours that read on the white map: dark green parcels, teal pipes, brown street names and title (ACI 94,
    # 134 and 34); no yellow, light green or cyan.
    for nazwa, kolor in (("ULICE", 8), ("DZIALKI", 94), ("BUDYNKI", 1), ("STUDNIE", 5), ("OPISY", 7),
                         ("KANALIZACJA", 134), ("NAZWY", 34)):
        doc.layers.add(nazwa, color=kolor)
    msp = doc.modelspace()
    # Streets: kerb lines of "ul. Słoneczna" (east-west) and "ul. Różana" (north-south).
    for y in (54.0, 66.0):
        msp.add_lwpolyline([(0, y), (114, y)], dxfattribs={"layer": "ULICE"})
        msp.add_lwpolyline([(126, y), (200, y)], dxfattribs={"layer": "ULICE"})
    for x in (114.0, 126.0):
        msp.add_lwpolyline([(x, 0), (x, 54)], dxfattribs={"layer": "ULICE"})
        msp.add_lwpolyline([(x, 66), (x, 130)], dxfattribs={"layer": "ULICE"})
    msp.add_text("ul. Słoneczna", dxfattribs={"layer": "NAZWY", "insert": (30, 56.5), "height": 2.5})
    msp.add_text("ul. Różana", dxfattribs={"layer": "NAZWY", "insert": (123.5, 80), "height": 2.5, "rotation": 90})
    # Parcels north and south of the east-west street, each with a house and its number.
    numer = 1
    for y0, y1 in ((70.0, 125.0), (5.0, 50.0)):
        for x0 in (5.0, 40.0, 75.0, 130.0, 165.0):
            x1 = x0 + 32.0
            msp.add_lwpolyline([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], close=True, dxfattribs={"layer": "DZIALKI"})
            bx, by = x0 + 8.0, (y0 + 8.0 if y0 > 60 else y1 - 20.0)
            msp.add_lwpolyline([(bx, by), (bx + 14, by), (bx + 14, by + 12), (bx, by + 12)], close=True,
                               dxfattribs={"layer": "BUDYNKI"})
            msp.add_text(f"{numer}", dxfattribs={"layer": "OPISY", "insert": (bx + 5, by + 4), "height": 3})
            msp.add_text(f"dz. {100 + numer}/{numer}", dxfattribs={"layer": "OPISY", "insert": (x0 + 2, y0 + 2),
                                                                   "height": 1.5})
            numer += 1
    # Manholes: a circle of 0.6 m radius, the label and the elevations beside it.
    srodki = {}
    for ozn, (x, y), rzt, rzd in STUDNIE:
        srodki[ozn] = (x, y)
        msp.add_circle((x, y), 0.6, dxfattribs={"layer": "STUDNIE"})
        msp.add_text(ozn, dxfattribs={"layer": "STUDNIE", "insert": (x + 1.2, y + 1.6), "height": 1.8})
        msp.add_text(f"rz.t. {rzt:.2f}", dxfattribs={"layer": "OPISY", "insert": (x + 1.2, y - 0.4), "height": 1.2})
        msp.add_text(f"rz.d. {rzd:.2f}", dxfattribs={"layer": "OPISY", "insert": (x + 1.2, y - 2.0), "height": 1.2})
    # Sewer pipes between the manholes' rims.
    for a, b in RURY:
        (ax, ay), (bx, by) = srodki[a], srodki[b]
        d = ((bx - ax) ** 2 + (by - ay) ** 2) ** 0.5
        ux, uy = (bx - ax) / d, (by - ay) / d
        msp.add_line((ax + 0.6 * ux, ay + 0.6 * uy), (bx - 0.6 * ux, by - 0.6 * uy),
                     dxfattribs={"layer": "KANALIZACJA", "lineweight": 50})
    msp.add_text("Osiedle przykładowe - kanalizacja sanitarna", dxfattribs={"layer": "NAZWY", "insert": (5, 133),
                                                                             "height": 3.5})
    box = dxf_fixtures.set_extents(doc)
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    doc.saveas(OUT)
    dxf_fixtures.patch_extents(OUT, box)


if __name__ == "__main__":
    main()
