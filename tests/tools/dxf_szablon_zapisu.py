#!/usr/bin/python3
"""Makes tests/fixtures/dxf/szablon_r2007.dxf with ezdxf: an empty R2007 drawing holding the line type and the three
text styles that the program's DXF entities name, its model space block record under handle 1F (the owner handle
that every entity the program writes names). Run with Debian's python3-ezdxf: /usr/bin/python3 dxf_szablon_zapisu.py
"""
import io
import os
import sys

import ezdxf

CEL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../fixtures/dxf/szablon_r2007.dxf")


def main():
    doc = ezdxf.new("R2007")
    doc.linetypes.add("PRZERYWANA", pattern=[1.5, 1.0, -0.5], description="Przerywana __ __ __")
    for nazwa in ("Pogrubiony", "Kursywa", "Pogrubiona kursywa"):
        doc.styles.add(nazwa, font="arialn.ttf")
    wlasciciel = doc.modelspace().block_record.dxf.handle
    tekst = io.StringIO()
    doc.write(tekst)
    linie = tekst.getvalue().split("\n")
    # Swap the model space's handle with 1F everywhere a handle stands, references included.
    kody_uchwytow = {5, 105} | set(range(320, 370)) | set(range(390, 400)) | {480, 481, 1005}
    zamiana = {wlasciciel: "1F", "1F": wlasciciel}
    for i in range(0, len(linie) - 1, 2):
        kod = linie[i].strip()
        if kod.lstrip("-").isdigit() and int(kod) in kody_uchwytow and linie[i + 1].strip() in zamiana:
            linie[i + 1] = zamiana[linie[i + 1].strip()]
    with open(CEL, "w", newline="\r\n") as f:
        f.write("\n".join(linie))
    sprawdzony = ezdxf.readfile(CEL)
    assert sprawdzony.modelspace().block_record.dxf.handle == "1F"
    wynik = sprawdzony.audit()
    if wynik.has_errors:
        sys.exit("template fails its audit")


if __name__ == "__main__":
    main()
