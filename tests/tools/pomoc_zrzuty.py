#!/usr/bin/python3
# pomoc_zrzuty.py: makes the screenshots of the help document (data/pomoc/zrzuty/*.png) by driving the real program
# in a virtual X server with xdotool: the sample map imported, an elevation label read, manholes entered with their
# directions, the parameters panel, the selection with its panel, the contact data, report and configuration panels.
# Run after a build: /usr/bin/python3 tests/tools/pomoc_zrzuty.py build/bin/kwt
import os
import shutil
import subprocess
import sys

TU = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(TU, "..", "x11"))

import kwt_okno  # noqa: E402
import kwt_x11  # noqa: E402

CEL = os.path.join(TU, "..", "..", "data", "pomoc", "zrzuty")
SKALA = 2.3516  # map units per view pixel at 100%
# The paint box on the 1600 x 1000 screen: below the menu bar and the map's bevel, above the scroll bar and status.
X0, Y0, WYSOKOSC = 2, 20, 939


def ekran(x, y):
    """Screen pixel of a map point at 100% with the view at the map's origin."""
    return X0 + round(x / SKALA), Y0 + WYSOKOSC - round(y / SKALA)


def wytnij(zrodlo, nazwa, x, y, szer, wys, szerokosc_wyniku=None):
    polecenie = ["/usr/bin/convert", zrodlo, "-crop", "%dx%d+%d+%d" % (szer, wys, x, y), "+repage"]
    if szerokosc_wyniku:
        polecenie += ["-resize", str(szerokosc_wyniku)]
    subprocess.run(polecenie + ["-strip", os.path.join(CEL, nazwa)], check=True)


def main():
    kwt_x11.wymagane_narzedzia()
    program = kwt_x11.program_z_argumentow()
    os.makedirs(CEL, exist_ok=True)
    mapa = os.path.join(os.path.dirname(program), "Mapy", "Osiedle przykładowe.dxf")
    with kwt_x11.Sesja(program) as s:
        # The map under a plain name: the file dialog is typed into.
        plik_mapy = os.path.join(s.dom, "osiedle.dxf")
        shutil.copy(mapa, plik_mapy)
        zrzut = os.path.join(s.dom, "zrzut.png")
        s.uruchom()
        o = kwt_okno.Okno(s)

        o.menu(kwt_okno.PLIK, 4)  # "Importuj mapę"
        s.czekaj_na_okno("^Importuj")
        s.klawisz("ctrl+a")
        s.pisz(plik_mapy)
        s.klawisz("Return")
        s.odczekaj(2)
        o.menu(kwt_okno.POWIEKSZENIE, 3)  # "Dopasuj do okna"
        s.zrzut(zrzut)
        wytnij(zrzut, "okno.png", 0, 0, 1600, 1000, 900)

        # Reading S2's elevations at the fitted zoom: the rectangle held around its label, then the panel filled.
        widok = kwt_okno.WidokMapyPrzykladowej(s.czekaj_na_spokoj())
        o.menu(kwt_okno.NARZEDZIA, 0)
        s.kliknij(*widok.piksel(70.0, 60.0))
        s.klawisz("Escape")
        px, py = o.czekaj_na_panel(385)
        s.kliknij(px + 311, py + 312)  # "Metoda:" OCRvec2
        s.klawisz("Escape", "Home", "Down")
        a = widok.piksel(71.4, 68.4)
        b = widok.piksel(80.5, 60.9)
        s.przesun(*a)
        s.xdotool("mousedown", 1)
        s.przesun((a[0] + b[0]) // 2, (a[1] + b[1]) // 2)
        s.przesun(*b)
        s.zrzut(zrzut)
        wytnij(zrzut, "odczyt.png", a[0] - 110, a[1] - 40, 260, 110)
        s.xdotool("mouseup", 1)
        s.odczekaj(3)
        s.zrzut(zrzut)
        wytnij(zrzut, "odczyt_panel.png", px, py, 385, 90)
        s.kliknij(px + 50, py + 340)  # "Anuluj"
        o.menu(kwt_okno.POWIEKSZENIE, 4)  # "Rozmiar oryginalny": the map at the bottom left
        # The pipes measured on the screen: the entry below hovers them, and a pixel off is a miss.
        s.przesun(1500, 900)
        widok = kwt_okno.WidokMapyPrzykladowej(s.czekaj_na_spokoj(), 10 / SKALA)

        def na_mapie(x, y):
            return widok.piksel(x / 10, y / 10)

        # Manholes as the guide tells: the circle hovered until it turns red, then clicked; each pipe (outlet, then
        # inlets, given by the manhole at its far end) hovered half-way until it turns red, then clicked; then the
        # label and configuration.
        o.menu(kwt_okno.NARZEDZIA, 0)
        studnie = [("S1", (200, 600), [(700, 600)]),
                   ("S2", (700, 600), [(1200, 600), (200, 600)]),
                   ("S3", (1200, 600), [(1700, 600), (700, 600), (1200, 1100), (1200, 150)])]
        for i, (ozn, (x, y), kierunki) in enumerate(studnie):
            brzeg = na_mapie(x - 4, y + 4)
            kwt_okno.najedz_az_czerwone(s, *brzeg)
            s.kliknij(*brzeg)
            for kx, ky in kierunki:
                rura = na_mapie((x + kx) / 2, (y + ky) / 2)
                kwt_okno.najedz_az_czerwone(s, *rura)
                s.kliknij(*rura)
            if i == len(studnie) - 1:
                px, py = o.czekaj_na_panel(385)
                s.kliknij(px + 95, py + 60)
                s.pisz(ozn)
                s.klawisz("Tab", "Home")
                s.zrzut(zrzut)
                wytnij(zrzut, "wprowadzanie.png", 1600 - 420, 40, 420, 380)
                s.kliknij(px + 143, py + 340)
            else:
                o.wypelnij_panel(ozn, 0)

        o.menu(kwt_okno.NARZEDZIA, 2)  # "Zaznacz studnie"
        a = ekran(100, 700)
        b = ekran(1300, 500)
        s.przesun(*a)
        s.xdotool("mousedown", 1)
        s.przesun((a[0] + b[0]) // 2, (a[1] + b[1]) // 2)
        s.przesun(*b)
        s.zrzut(zrzut)
        wytnij(zrzut, "ramka.png", 0, 560, 700, 260)
        s.xdotool("mouseup", 1)
        s.odczekaj()
        # The panel dragged by its title bar next to the selected manholes.
        px, py = o.czekaj_na_panel(295)
        s.przeciagnij(px + 100, py + 10, 700, 500)
        s.przesun(1000, 900)
        s.zrzut(zrzut)
        wytnij(zrzut, "zaznaczanie.png", 0, 460, 960, 330)
        s.klawisz("Escape")  # the selection and its panel go

        # The centred panels (client area 1600 x 982 below the 18-pixel menu bar), each closed by its "×".
        o.menu(kwt_okno.RAPORT, 0)  # "Dane kontaktowe"
        s.zrzut(zrzut)
        wytnij(zrzut, "kontakty.png", 510, 351, 580, 316)
        s.kliknij(520 + 560 - 15, 361 + 12)
        o.menu(kwt_okno.RAPORT, 1)  # "Konfiguracja raportu"
        s.zrzut(zrzut)
        wytnij(zrzut, "raport.png", 682, 399, 236, 221)
        s.kliknij(692 + 216 - 15, 409 + 12)
        o.menu(kwt_okno.KONFIGURACJE, 1)  # "Konfiguracje studni w projekcie"
        s.zrzut(zrzut)
        wytnij(zrzut, "typy.png", 597, 392, 406, 234)
        s.kliknij(607 + 386 - 15, 402 + 12)
        o.menu(kwt_okno.POMOC, 1)  # "O programie"
        s.zrzut(zrzut)
        wytnij(zrzut, "o_programie.png", 510, 375, 580, 269)


if __name__ == "__main__":
    main()
