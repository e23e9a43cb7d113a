#!/usr/bin/env python3
"""Writes tests/fixtures/x11/bliznieta.kwt with Python's own zipfile: a project of five manholes whose two
configurations have names that differ only in case, Beton.stp ("WARIANT MAŁY") and BETON.stp ("WARIANT DUŻY").
S1, S4 and S5 use "Beton", S2 and S3 use "BETON". Run from anywhere; the fixture is committed."""
import io
import os
import zipfile

TU = os.path.dirname(os.path.abspath(__file__))
CEL = os.path.join(TU, "..", "fixtures", "x11", "bliznieta.kwt")


def liczba(x):
    """A real as the project member writes it: a blank or minus, 17 digits, E and a signed 3-digit exponent."""
    if x == 0:
        return " 0.0000000000000000E+000"
    m, e = ("%.16E" % abs(x)).split("E")
    return ("-" if x < 0 else " ") + m + "E" + ("-" if int(e) < 0 else "+") + "%03d" % abs(int(e))


def przylacze(dn="", typ="", rzd=0.0, kat=0.0):
    return [liczba(dn or 0.0), "", typ, liczba(dn or 0.0), liczba(rzd), liczba(kat)]


def studnia(i, ozn, konfiguracja):
    x, y = 100 * i, 100
    linie = ["0", str(x), str(y), liczba(x), liczba(y), liczba(101.5), liczba(98.25), ozn, konfiguracja,
             konfiguracja, "1000", "0", ""]
    zegar = [przylacze(200, "lita PVC-U SN8", 98.25), przylacze(160, "lita PVC-U SN8", 98.40, 90)]
    zegar += [przylacze() for _ in range(4)]
    for p in zegar + [przylacze() for _ in range(6)]:
        linie += p
    assert len(linie) == 85
    return linie


def wpisz(z, nazwa, bajty):
    """A member with a fixed date, so that the fixture comes out the same at every run."""
    info = zipfile.ZipInfo(nazwa, date_time=(2024, 1, 2, 3, 4, 6))
    info.compress_type = zipfile.ZIP_DEFLATED
    z.writestr(info, bajty)


def konfiguracja(nazwa, opis):
    return "\r\n".join([nazwa, "Raport.fr3", "LABEL", "Lab1", "20", "83", opis, "EndControls", "0", ""])


def main():
    studnie = [("S1", "Beton"), ("S2", "BETON"), ("S3", "BETON"), ("S4", "Beton"), ("S5", "Beton")]
    linie = ["KWT-NV : Projekt", "Studnie", str(len(studnie))]
    for i, (ozn, k) in enumerate(studnie, 1):
        linie += studnia(i, ozn, k)
    linie += ["Podklad", "Brak", "0", ""]
    os.makedirs(os.path.dirname(CEL), exist_ok=True)
    with zipfile.ZipFile(CEL, "w", zipfile.ZIP_DEFLATED) as z:
        for plik, nazwa, opis in (("Beton.stp", "Beton", "WARIANT MAŁY"), ("BETON.stp", "BETON", "WARIANT DUŻY")):
            # Each configuration file is itself an archive holding one member named after it.
            bufor = io.BytesIO()
            with zipfile.ZipFile(bufor, "w") as k:
                wpisz(k, nazwa + ".st", konfiguracja(nazwa, opis).encode("utf-8"))
            wpisz(z, plik, bufor.getvalue())
        wpisz(z, "bliznieta.kw", "\r\n".join(linie).encode("utf-8"))


if __name__ == "__main__":
    main()
