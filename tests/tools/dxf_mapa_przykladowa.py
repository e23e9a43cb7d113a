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

# The elevation labels as the reading takes them: the ground elevation over a bar over the bottom elevation, bare
# numbers with a decimal comma, up and right of the manhole, clear of pipes and kerbs. At the zoom that fits the map
# to a 1600 x 1000 window (about 7 pixels a metre) their digits are some 14 pixels high.
WYSOKOSC_RZEDNEJ = 2.0
ODSTEP_KRESKI = 0.6
# Advance of a digit and of the comma as the program draws a text, in text heights (rounded up): the bar covers the
# numbers.
CYFRA, PRZECINEK = 0.7, 0.35


def rzedna(v):
    return f"{v:.2f}".replace(".", ",")


def szerokosc(tekst, h):
    return sum(PRZECINEK if z == "," else CYFRA for z in tekst) * h


def opis_rzednych(msp, x, y, rzt, rzd):
    """The label of the manhole at (x, y): its left edge 2 m right of the centre, its bottom 2 m above."""
    h, g = WYSOKOSC_RZEDNEJ, ODSTEP_KRESKI
    teren, dno = rzedna(rzt), rzedna(rzd)
    lewy, dol = x + 2.0, y + 2.0
    kreska = dol + h + g
    msp.add_text(dno, dxfattribs={"layer": "RZEDNE", "insert": (lewy, dol), "height": h})
    msp.add_text(teren, dxfattribs={"layer": "RZEDNE", "insert": (lewy, kreska + g), "height": h})
    prawy = lewy + max(szerokosc(teren, h), szerokosc(dno, h))
    msp.add_line((lewy, kreska), (prawy, kreska), dxfattribs={"layer": "RZEDNE"})


def main():
    doc = ezdxf.new("R2013")
    # Colours that read on the white map: dark green parcels, teal pipes, brown street names and title (ACI 94,
    # 134 and 34); no yellow, light green or cyan.
    for nazwa, kolor in (("ULICE", 8), ("DZIALKI", 94), ("BUDYNKI", 1), ("STUDNIE", 5), ("OPISY", 7),
                         ("RZEDNE", 7), ("KANALIZACJA", 134), ("NAZWY", 34)):
        doc.layers.add(nazwa, color=kolor)
    msp = doc.modelspace()
    # Streets 20 m wide: kerb lines of "ul. Słoneczna" (east-west) and "ul. Różana" (north-south).
    for y in (50.0, 70.0):
        msp.add_lwpolyline([(0, y), (110, y)], dxfattribs={"layer": "ULICE"})
        msp.add_lwpolyline([(130, y), (200, y)], dxfattribs={"layer": "ULICE"})
    for x in (110.0, 130.0):
        msp.add_lwpolyline([(x, 0), (x, 50)], dxfattribs={"layer": "ULICE"})
        msp.add_lwpolyline([(x, 70), (x, 130)], dxfattribs={"layer": "ULICE"})
    msp.add_text("ul. Słoneczna", dxfattribs={"layer": "NAZWY", "insert": (30, 54.5), "height": 2.5})
    msp.add_text("ul. Różana", dxfattribs={"layer": "NAZWY", "insert": (116.5, 80), "height": 2.5, "rotation": 90})
    # Parcels north and south of the east-west street, each with a house and its number.
    numer = 1
    for y0, y1 in ((73.0, 125.0), (5.0, 47.0)):
        for x0 in (5.0, 40.0, 75.0, 133.0, 168.0):
            x1 = x0 + 32.0
            msp.add_lwpolyline([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], close=True, dxfattribs={"layer": "DZIALKI"})
            bx, by = x0 + 8.0, (y0 + 8.0 if y0 > 60 else y1 - 20.0)
            msp.add_lwpolyline([(bx, by), (bx + 14, by), (bx + 14, by + 12), (bx, by + 12)], close=True,
                               dxfattribs={"layer": "BUDYNKI"})
            msp.add_text(f"{numer}", dxfattribs={"layer": "OPISY", "insert": (bx + 5, by + 4), "height": 3})
            msp.add_text(f"dz. {100 + numer}/{numer}", dxfattribs={"layer": "OPISY", "insert": (x0 + 2, y0 + 2),
                                                                   "height": 1.5})
            numer += 1
    # Manholes: a circle of 0.6 m radius, the name left of it and the elevations up and right.
    srodki = {}
    for ozn, (x, y), rzt, rzd in STUDNIE:
        srodki[ozn] = (x, y)
        msp.add_circle((x, y), 0.6, dxfattribs={"layer": "STUDNIE"})
        msp.add_text(ozn, dxfattribs={"layer": "STUDNIE", "insert": (x - 3.6, y + 1.2), "height": 2.0})
        opis_rzednych(msp, x, y, rzt, rzd)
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
