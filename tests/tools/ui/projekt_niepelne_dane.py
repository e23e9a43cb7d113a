#!/usr/bin/env python3
"""Writes tests/fixtures/ui/niepelne_dane.kwt: a project as the program stores it (a ZIP archive with the text member
niepelne_dane.kw and the configuration Beton.stp), with two manholes of configuration "Beton":
  S1  no ground elevation (stored as 0), bottom 98.25; outlet PVC-U DN 200 at 98.25; inlet 1 with only a DN (315),
      inlet 2 with only an angle (135)
  S2  complete: ground 121.50, bottom 118.75; outlet DN 200 at 118.75; inlet 1 PP DN 160 at 119.00, angle 90
Run it again to regenerate the fixture; the archive's dates are fixed, so the output is the same every time."""
import os
import zipfile

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "fixtures", "ui", "niepelne_dane.kwt")
DATA = (2024, 1, 1, 0, 0, 0)


def real(v):
    """A double as the project file writes it: blank or "-", 17 significant digits, a three-digit exponent."""
    mantysa, wykladnik = f"{abs(v):.16E}".split("E")
    return ("-" if v < 0 else " ") + mantysa + "E" + wykladnik[0] + wykladnik[1:].rjust(3, "0")


def wlot(typ="", dn=0.0, rzd=0.0, kat=0.0):
    return [real(dn), "", typ, real(dn), real(rzd), real(kat)]


def studnia(x, y, rzt, rzd, ozn, wloty):
    linie = ["0", str(x), str(y), real(x), real(y), real(rzt), real(rzd), ozn, "Beton", "Beton", "1000", "0", ""]
    wloty = wloty + [wlot()] * (6 - len(wloty))
    for w in wloty:
        linie += w
    for _ in range(6):
        linie += wlot()
    assert len(linie) == 85
    return linie


def main():
    linie = ["KWT-NV : Projekt", "Studnie", "2"]
    linie += studnia(100, 100, 0.0, 98.25, "S1",
                     [wlot("PVC-U lita", 200, 98.25), wlot(dn=315), wlot(kat=135)])
    linie += studnia(300, 100, 121.5, 118.75, "S2",
                     [wlot("PVC-U lita", 200, 118.75), wlot("PP", 160, 119.0, 90)])
    linie += ["Podklad", "Brak", "0"]
    czlon = ("\r\n".join(linie) + "\r\n").encode("utf-8")
    konfiguracja = ("\r\n".join(["Beton", "Raport.fr3", "LABEL", "Lab1", "20", "83", "KRĄG BETONOWY DN1000",
                                 "EndControls", "0", ""])).encode("utf-8")

    def wpis(nazwa):
        return zipfile.ZipInfo(nazwa, DATA)

    stp = os.path.join(os.path.dirname(OUT), "Beton.stp.tmp")
    with zipfile.ZipFile(stp, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(wpis("Beton.st"), konfiguracja)
    with open(stp, "rb") as f:
        stp_bajty = f.read()
    os.remove(stp)
    with zipfile.ZipFile(OUT, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(wpis("niepelne_dane.kw"), czlon)
        z.writestr(wpis("Beton.stp"), stp_bajty)


if __name__ == "__main__":
    main()
