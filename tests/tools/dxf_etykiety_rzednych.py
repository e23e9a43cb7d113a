#!/usr/bin/python3
# dxf_etykiety_rzednych.py: writes the elevation labels the reading is tried on (tests/fixtures/ui/etykiety_rzednych.dxf)
# with python3-ezdxf, and beside it a table (etykiety_rzednych.tsv) of what each label should read as and where it
# lies. The labels: ground elevation over a bar over bottom elevation as TEXT (decimal comma and point, sans and
# serif styles, one turned a few degrees), the same drawn as glyph outlines (closed polylines of the Liberation
# fonts' contours, as an exploded text leaves them), and texts that are no elevations ("K12" over "DN200",
# "L=34,2m", a street name), whose reading must stay empty. Further labels must stay empty as well: three stacked
# values, values with a prefix or a unit ("L=25,5m" over "i=1,2%", "rz.t. 143,27"), and labels the test drags a
# rectangle through ("prawa": its right edge through the last digits, "dolna": its lower edge through the bottom
# number); the table's last column names that cut.
# Run: /usr/bin/python3 tests/tools/dxf_etykiety_rzednych.py
import math
import os

import ezdxf
from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont

ezdxf.options.write_fixed_meta_data_for_testing = True

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "ui")
FONTY = "/usr/share/fonts/truetype/liberation/"

H = 2.0  # text height, m
SZEROKOSC_KOMORKI, WYSOKOSC_KOMORKI = 40.0, 20.0


class Kontury(BasePen):
    """The contours of a glyph as point lists, curves flattened into 8 segments."""

    def __init__(self, glyphy):
        super().__init__(glyphy)
        self.kontury = []
        self.biezacy = None

    def _moveTo(self, p):
        self.biezacy = [p]

    def _lineTo(self, p):
        self.biezacy.append(p)

    def _curveToOne(self, p1, p2, p3):
        p0 = self.biezacy[-1]
        for i in range(1, 9):
            t = i / 8
            u = 1 - t
            self.biezacy.append(tuple(u ** 3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t ** 3 * d
                                      for a, b, c, d in zip(p0, p1, p2, p3)))

    def _qCurveToOne(self, p1, p2):
        p0 = self.biezacy[-1]
        for i in range(1, 9):
            t = i / 8
            u = 1 - t
            self.biezacy.append(tuple(u * u * a + 2 * u * t * b + t * t * c for a, b, c in zip(p0, p1, p2)))

    def _closePath(self):
        if self.biezacy and len(self.biezacy) > 2:
            if self.biezacy[0] == self.biezacy[-1]:
                self.biezacy.pop()
            self.kontury.append(self.biezacy)
        self.biezacy = None

    _endPath = _closePath


def obrysy(msp, tekst, plik, x, y, h):
    """The text's glyph contours as closed polylines, its digits h high, its baseline's left end at (x, y); the
    glyphs' extents (left, right, bottom, top)."""
    font = TTFont(os.path.join(FONTY, plik))
    glyphy = font.getGlyphSet()
    cmap = font.getBestCmap()
    pen0 = Kontury(glyphy)
    glyphy[cmap[ord("0")]].draw(pen0)
    wys0 = max(p[1] for k in pen0.kontury for p in k)
    skala = h / wys0
    kursor = 0.0
    zakres = [math.inf, -math.inf, math.inf, -math.inf]
    for znak in tekst:
        nazwa = cmap[ord(znak)]
        pen = Kontury(glyphy)
        glyphy[nazwa].draw(pen)
        for k in pen.kontury:
            punkty = [(x + (kursor + px) * skala, y + py * skala) for px, py in k]
            msp.add_lwpolyline(punkty, close=True, dxfattribs={"layer": "RZEDNE"})
            for px, py in punkty:
                zakres = [min(zakres[0], px), max(zakres[1], px), min(zakres[2], py), max(zakres[3], py)]
        kursor += glyphy[nazwa].width
    return zakres


def szerokosc(tekst, h):
    """Width of a TEXT as the program draws it (narrow sans), rounded up."""
    return sum(0.35 if z in ",." else 0.62 if z.isdigit() else 0.95 if z in "mM%" else 0.8 for z in tekst) * h


def opis_tekstowy(msp, x, y, gora, dol, styl, kat=0.0, h=H):
    """A TEXT label, its digits h high: the bottom text's insertion point at (x, y), the ground text above a bar;
    turned by kat degrees about (x, y). Its extents with the program's text boxes (0.35 h below an insertion point,
    1.6 h above)."""
    g = 0.6
    kreska = y + h + g
    punkty = []
    a = math.radians(kat)

    def obrot(px, py):
        dx, dy = px - x, py - y
        return (x + dx * math.cos(a) - dy * math.sin(a), y + dx * math.sin(a) + dy * math.cos(a))

    dolne = [dol] if isinstance(dol, str) else list(dol or [])
    prawy = x + max([szerokosc(gora, h)] + [szerokosc(d, h) for d in dolne])
    if dolne:
        # Lines below the bar 1.6 h apart, the last one's insertion point at (x, y).
        for i, d in enumerate(dolne):
            msp.add_text(d, dxfattribs={"layer": "RZEDNE", "insert": obrot(x, y + (len(dolne) - 1 - i) * 1.6 * h),
                                        "height": h, "style": styl, "rotation": kat})
        kreska = y + (len(dolne) - 1) * 1.6 * h + h + g
        msp.add_line(obrot(x, kreska), obrot(prawy, kreska), dxfattribs={"layer": "RZEDNE"})
        yg = kreska + g
    else:
        yg = y
    msp.add_text(gora, dxfattribs={"layer": "RZEDNE", "insert": obrot(x, yg), "height": h, "style": styl,
                                   "rotation": kat})
    for px, py in ((x, y - 0.35 * h), (prawy, y - 0.35 * h), (x, yg + 1.6 * h), (prawy, yg + 1.6 * h)):
        punkty.append(obrot(px, py))
    return (min(p[0] for p in punkty), max(p[0] for p in punkty), min(p[1] for p in punkty),
            max(p[1] for p in punkty))


def opis_obrysowy(msp, x, y, gora, dol, plik, h=H):
    """An outline label, its digits h high: the bottom number's baseline at y, the ground number above a bar."""
    g = 0.6
    dolne = [dol] if isinstance(dol, str) else list(dol)
    zd = [math.inf, -math.inf, math.inf, -math.inf]
    for i, d in enumerate(dolne):
        z = obrysy(msp, d, plik, x, y + (len(dolne) - 1 - i) * 1.6 * h, h)
        zd = [min(zd[0], z[0]), max(zd[1], z[1]), min(zd[2], z[2]), max(zd[3], z[3])]
    kreska = zd[3] + g
    zg = obrysy(msp, gora, plik, x, kreska + g, h)
    prawy = max(zd[1], zg[1]) + 0.2
    msp.add_line((x, kreska), (prawy, kreska), dxfattribs={"layer": "RZEDNE"})
    return (x, prawy, zd[2], zg[3])


# id, kind, what is drawn (ground, bottom: one line or a list of lines), style or font, angle, what the reading must
# give (ground, bottom), how the test's rectangle cuts the label ("" none)
ETYKIETY = [
    ("T1", "tekst", ("104,20", "101,80"), "SANS", 0.0, ("104,20", "101,80")),
    ("T2", "tekst", ("98.70", "96.15"), "SERIF", 0.0, ("98,70", "96,15")),
    ("T3", "tekst", ("123.48", "121.06"), "SANS", 0.0, ("123,48", "121,06")),
    ("T4", "tekst", ("210,35", "207,90"), "SERIF", 0.0, ("210,35", "207,90")),
    ("T5", "tekst", ("101,55", "99,40"), "SANS", 4.0, ("101,55", "99,40")),
    ("O1", "obrys", ("123,48", "121,06"), "LiberationSans-Regular.ttf", 0.0, ("123,48", "121,06")),
    ("O2", "obrys", ("98.70", "96.08"), "LiberationSerif-Regular.ttf", 0.0, ("98,70", "96,08")),
    ("O3", "obrys", ("101.55", "99.36"), "LiberationSans-Regular.ttf", 0.0, ("101,55", "99,36")),
    ("O4", "obrys", ("140,96", "138,50"), "LiberationSerif-Regular.ttf", 0.0, ("140,96", "138,50")),
    ("N1", "tekst", ("K12", "DN200"), "SANS", 0.0, ("", "")),
    ("N2", "tekst", ("L=34,2m", None), "SANS", 0.0, ("", "")),
    ("N3", "tekst", ("Lipowa", None), "SERIF", 0.0, ("", "")),
    ("C1", "tekst", ("143,27", "140,85"), "SANS", 0.0, ("", ""), "prawa"),
    ("C2", "obrys", ("143,27", "140,85"), "LiberationSans-Regular.ttf", 0.0, ("", ""), "prawa"),
    ("C3", "tekst", ("143,27", "140,85"), "SERIF", 0.0, ("", ""), "dolna"),
    ("C4", "obrys", ("143,27", "140,85"), "LiberationSerif-Regular.ttf", 0.0, ("", ""), "dolna"),
    ("S1", "tekst", ("118,40", ["116,20", "115,90"]), "SANS", 0.0, ("", "")),
    ("S2", "obrys", ("118,40", ["116,20", "115,90"]), "LiberationSans-Regular.ttf", 0.0, ("", "")),
    ("P1", "tekst", ("L=25,5m", "i=1,2%"), "SANS", 0.0, ("", "")),
    ("P2", "obrys", ("L=25,5m", "i=1,2%"), "LiberationSans-Regular.ttf", 0.0, ("", "")),
    ("P3", "tekst", ("rz.t. 143,27", "rz.d. 140,85"), "SERIF", 0.0, ("", "")),
    ("P4", "obrys", ("rz.t. 143,27", "rz.d. 140,85"), "LiberationSans-Regular.ttf", 0.0, ("", "")),
    ("P5", "tekst", ("L=25,5m", "i=1,2%"), "SERIF", 4.0, ("", "")),
]


KOLUMNY = 4


def tabela_etykiet(liczba):
    """A new drawing for liczba labels, KOLUMNY cells to a row: the labels' layers and text styles and the table's
    frame, whose lower-left corner is (0, 0), the map's origin after the import. Gives the drawing, its model space
    and the first line of the table of expectations (its columns and the frame's size) with the frame's height."""
    doc = ezdxf.new("R2013")
    doc.layers.add("RZEDNE", color=7)
    doc.layers.add("RAMKA", color=8)
    doc.styles.new("SANS", dxfattribs={"font": "arial.ttf"})
    doc.styles.new("SERIF", dxfattribs={"font": "times.ttf"})
    msp = doc.modelspace()
    wiersze = (liczba + KOLUMNY - 1) // KOLUMNY
    szer, wys = KOLUMNY * SZEROKOSC_KOMORKI, wiersze * WYSOKOSC_KOMORKI
    msp.add_lwpolyline([(0, 0), (szer, 0), (szer, wys), (0, wys)], close=False, dxfattribs={"layer": "RAMKA"})
    naglowek = ("# id\tkind\tground\tbottom\tleft\tright\tbottom\ttop (m; the label's extents)\tcut\tframe %g x %g"
                % (szer, wys))
    return doc, msp, naglowek, wys


def main():
    doc, msp, naglowek, wys = tabela_etykiet(len(ETYKIETY))
    tabela = [naglowek]
    for i, (ident, rodzaj, (gora, dol), styl, kat, (ocz_g, ocz_d), *ciecie) in enumerate(ETYKIETY):
        x = (i % KOLUMNY) * SZEROKOSC_KOMORKI + 12.0
        y = wys - (i // KOLUMNY + 1) * WYSOKOSC_KOMORKI + 7.0
        if rodzaj == "tekst":
            zakres = opis_tekstowy(msp, x, y, gora, dol, styl, kat)
        else:
            zakres = opis_obrysowy(msp, x, y, gora, dol, styl)
        tabela.append("\t".join([ident, rodzaj, ocz_g, ocz_d] + ["%.3f" % v for v in zakres] + (ciecie or [""])))
    doc.saveas(os.path.join(OUT, "etykiety_rzednych.dxf"))
    with open(os.path.join(OUT, "etykiety_rzednych.tsv"), "w", encoding="utf-8") as f:
        f.write("\n".join(tabela) + "\n")


if __name__ == "__main__":
    main()
