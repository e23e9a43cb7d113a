#!/usr/bin/python3
# dxf_etykiety_rzednych_inne.py: writes a second table of elevation labels (tests/fixtures/ui/etykiety_inne.dxf and
# etykiety_inne.tsv, in the columns of dxf_etykiety_rzednych.py) with python3-ezdxf, labels the first table does not
# have: other fonts (DejaVu Sans and Serif Italic, Liberation Mono and Sans Narrow, a bold face) and heights (1.4 to
# 3 m), one decimal ("99,5"), four digits before the comma ("1234,56"), negative values ("-2,15", "-0,35"), a leader
# line touching the label or running on from its bar, and another text beside, above or left of it. Every label
# must read right or leave the edits alone.
# Run: /usr/bin/python3 tests/tools/dxf_etykiety_rzednych_inne.py
import os

import ezdxf

import dxf_etykiety_rzednych as E

ezdxf.options.write_fixed_meta_data_for_testing = True

DEJAVU = "/usr/share/fonts/truetype/dejavu/"

# id, kind, (ground, bottom), style or font, digit height (m), what the reading must give, what lies beside
ETYKIETY = [
    ("X1", "tekst", ("99,5", "97,25"), "SANS", 2.0, ("99,5", "97,25"), ""),
    ("X2", "obrys", ("99,5", "97,25"), "LiberationSans-Regular.ttf", 2.0, ("99,5", "97,25"), ""),
    ("X3", "tekst", ("1234,56", "1231,20"), "SERIF", 2.0, ("1234,56", "1231,20"), ""),
    ("X4", "obrys", ("1234,56", "1231,20"), DEJAVU + "DejaVuSans.ttf", 2.0, ("1234,56", "1231,20"), ""),
    ("X5", "tekst", ("-2,15", "-4,80"), "SANS", 2.0, ("-2,15", "-4,80"), ""),
    ("X6", "obrys", ("-2,15", "-4,80"), "LiberationSerif-Regular.ttf", 2.0, ("-2,15", "-4,80"), ""),
    ("X7", "obrys", ("143,27", "140,85"), DEJAVU + "DejaVuSans-Bold.ttf", 3.0, ("143,27", "140,85"), ""),
    ("X8", "obrys", ("87,42", "85,10"), "LiberationMono-Regular.ttf", 1.4, ("87,42", "85,10"), ""),
    ("X9", "obrys", ("156,03", "153,77"), DEJAVU + "DejaVuSerif-Italic.ttf", 2.5, ("156,03", "153,77"), ""),
    ("X10", "obrys", ("112,64", "110,09"), "LiberationSansNarrow-Regular.ttf", 2.0, ("112,64", "110,09"), ""),
    ("X11", "tekst", ("112,64", "110,09"), "SANS", 3.0, ("112,64", "110,09"), ""),
    ("X12", "tekst", ("87,42", "85,10"), "SERIF", 1.4, ("87,42", "85,10"), ""),
    ("X13", "tekst", ("131,50", "128,95"), "SANS", 2.0, ("131,50", "128,95"), "odnosnik_dol"),
    ("X14", "obrys", ("131,50", "128,95"), "LiberationSans-Regular.ttf", 2.0, ("131,50", "128,95"), "kreska_dalej"),
    ("X15", "tekst", ("131,50", "128,95"), "SERIF", 2.0, ("131,50", "128,95"), "odnosnik_gora"),
    ("X16", "obrys", ("131,50", "128,95"), "LiberationSerif-Regular.ttf", 2.0, ("131,50", "128,95"), "odnosnik_gora"),
    ("X17", "tekst", ("131,50", "128,95"), "SANS", 2.0, ("131,50", "128,95"), "tekst_prawo"),
    ("X18", "obrys", ("131,50", "128,95"), "LiberationSans-Regular.ttf", 2.0, ("131,50", "128,95"), "tekst_nad"),
    ("X19", "tekst", ("131,50", "128,95"), "SERIF", 2.0, ("131,50", "128,95"), "tekst_lewo"),
    ("X20", "obrys", ("131,50", "128,95"), "LiberationSans-Regular.ttf", 2.0, ("131,50", "128,95"), "tekst_lewo"),
    ("X21", "tekst", ("99,5", "97,0"), "SANS", 2.0, ("99,5", "97,0"), ""),
    ("X22", "obrys", ("1234,56", "1231,2"), "LiberationSerif-Regular.ttf", 2.0, ("1234,56", "1231,2"), ""),
    ("X23", "tekst", ("-2,15", "-4,80"), "SERIF", 2.5, ("-2,15", "-4,80"), ""),
    ("X24", "obrys", ("-0,35", "-2,90"), DEJAVU + "DejaVuSans.ttf", 2.0, ("-0,35", "-2,90"), ""),
]


def obok(msp, rodzaj, z):
    """What lies beside the label of extents z (left, right, bottom, top)."""
    a = {"layer": "RZEDNE"}
    if rodzaj == "odnosnik_dol":
        # A leader from the bottom text's lower left corner, away down to the left.
        msp.add_line((z[0], z[2] + 0.3), (z[0] - 8, z[2] - 5), dxfattribs=a)
    elif rodzaj == "kreska_dalej":
        # The bar runs on to the manhole, down to the right.
        msp.add_line((z[1], (z[2] + z[3]) / 2), (z[1] + 10, z[2] - 4), dxfattribs=a)
    elif rodzaj == "odnosnik_gora":
        # A leader touching the ground number's upper right corner.
        msp.add_line((z[1] - 0.2, z[3] - 0.5), (z[1] + 7, z[3] + 5), dxfattribs=a)
    elif rodzaj == "tekst_prawo":
        # A pipe's text just right of the label, outside the rectangle.
        msp.add_text("DN300", dxfattribs={"layer": "RZEDNE", "insert": (z[1] + 1.0, z[3] - 2.5), "height": 1.5,
                                          "style": "SANS"})
    elif rodzaj == "tekst_nad":
        # The manhole's name just above, across the rectangle's upper edge.
        E.obrysy(msp, "S12", "LiberationSans-Regular.ttf", z[0], z[3] + 0.6, 1.5)
    elif rodzaj == "tekst_lewo":
        # A name just left of the label, outside the rectangle.
        msp.add_text("S7", dxfattribs={"layer": "RZEDNE", "insert": (z[0] - 3.0, z[2] + 1.0), "height": 1.5,
                                       "style": "SANS"})


def main():
    doc, msp, naglowek, wys = E.tabela_etykiet(len(ETYKIETY))
    tabela = [naglowek]
    for i, (ident, rodzaj, (gora, dol), styl, h, (ocz_g, ocz_d), beside) in enumerate(ETYKIETY):
        x = (i % E.KOLUMNY) * E.SZEROKOSC_KOMORKI + 12.0
        y = wys - (i // E.KOLUMNY + 1) * E.WYSOKOSC_KOMORKI + 7.0
        if rodzaj == "tekst":
            zakres = E.opis_tekstowy(msp, x, y, gora, dol, styl, h=h)
        else:
            zakres = E.opis_obrysowy(msp, x, y, gora, dol, styl, h=h)
        obok(msp, beside, zakres)
        tabela.append("\t".join([ident, rodzaj, ocz_g, ocz_d] + ["%.3f" % v for v in zakres] + [""]))
    doc.saveas(os.path.join(E.OUT, "etykiety_inne.dxf"))
    with open(os.path.join(E.OUT, "etykiety_inne.tsv"), "w", encoding="utf-8") as f:
        f.write("\n".join(tabela) + "\n")


if __name__ == "__main__":
    main()
