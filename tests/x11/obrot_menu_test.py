"""The real program turns an imported map by a quarter turn from the "Widok" menu and zooms it with the dynamic zoom
drag: the map on the screen follows, the saved project holds the angle and the zoom box the new zoom. Manholes
entered near the map's edges are all shown when the map is fitted to the window after turns either way and after a
rotation drag."""
import os
import re
import shutil
import tempfile
import time
import unittest

import kwt_okno
import kwt_x11
from obrot_test import (czekaj_na_powiekszenie, importuj, katy_w_projekcie, kopia_mapy, pasek_kata,
                        przeciagnij_w_gore, rozne, zapisz_jako)

PROGRAM = None


def czekaj_na_mape_inna_niz(s, przed, limit=30):
    """Once the map on the screen differs from przed in more than 500 probes (a busy program draws late), the still
    screen; after limit seconds the screen as it is."""
    koniec = time.monotonic() + limit
    while True:
        po = s.czekaj_na_spokoj(limit)
        if rozne(przed, po, 100, 150, 1500, 900) > 500 or time.monotonic() > koniec:
            return po
        time.sleep(0.2)


def czekaj_na_studnie(s, ile, limit=30):
    """The manhole discs on the screen once there are `ile` of them (a busy program draws late); after limit seconds
    those there are."""
    koniec = time.monotonic() + limit
    while True:
        studnie = studnie_na_ekranie(s.czekaj_na_spokoj(limit))
        if len(studnie) == ile or time.monotonic() > koniec:
            return studnie
        time.sleep(0.2)


class ObrotZMenu(unittest.TestCase):
    def test_cwierc_obrotu_z_menu_i_powiekszanie_dynamiczne(self):
        katalog = tempfile.mkdtemp(prefix="kwt-obrot-")
        try:
            mapa = kopia_mapy(PROGRAM, katalog)
            projekt = os.path.join(katalog, "cwierc.kwt")
            with kwt_x11.Sesja(PROGRAM) as s:
                s.uruchom()
                przed = importuj(s, mapa)
                # Widok > Obróć o 90° w prawo (the first item): the angle label changes, then the screen settles.
                s.kliknij(20, 10)
                s.klawisz("Right", "Return")
                s.czekaj_na_zmiane(przed, pasek_kata(s))
                po = czekaj_na_mape_inna_niz(s, przed)
                self.assertGreater(rozne(przed, po, 100, 150, 1500, 900), 500)
                zapisz_jako(s, projekt)
                self.assertEqual(katy_w_projekcie(projekt), ("Jest", 90))

                # Powiększenie > Rozmiar oryginalny (fifth item), then Powiększanie dynamiczne (third item) and five
                # moves up: a tenth up to 100 %, a quarter each above.
                okno = kwt_okno.Okno(s)
                okno.menu(kwt_okno.POWIEKSZENIE, 4)
                self.assertRegex(czekaj_na_powiekszenie(s, "100"), "^100")
                okno.menu(kwt_okno.POWIEKSZENIE, 2)
                # Each move is waited for on the zoom box's text.
                przeciagnij_w_gore(s, 760, 600, 5, (246, 24, 296, 44))
                s.xdotool("mouseup", 1)
                self.assertRegex(czekaj_na_powiekszenie(s, "210"), "^210")
                self.assertGreater(rozne(po, czekaj_na_mape_inna_niz(s, po), 100, 150, 1500, 900), 500)

                self.assertEqual(okno.zakoncz(), 0)
        finally:
            shutil.rmtree(katalog, ignore_errors=True)


def studnie_na_ekranie(obraz):
    """The centres of the orange manhole discs on the screen (groups of touching orange pixels)."""
    # kwt_okno.pomaranczowy over the raw RGB bytes: every position where it holds, kept when it starts a pixel.
    wzor = re.compile(rb"(?=[\xe7-\xff][\x64-\x96][\x00-\x27])")
    pomaranczowe = {((m.start() // 3) % obraz.szer, (m.start() // 3) // obraz.szer)
                    for m in wzor.finditer(obraz.dane) if m.start() % 3 == 0}
    srodki = []
    while pomaranczowe:
        grupa, stos = [], [pomaranczowe.pop()]
        while stos:
            x, y = stos.pop()
            grupa.append((x, y))
            for sasiad in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if sasiad in pomaranczowe:
                    pomaranczowe.remove(sasiad)
                    stos.append(sasiad)
        if len(grupa) >= 20:
            srodki.append((sum(x for x, _ in grupa) // len(grupa), sum(y for _, y in grupa) // len(grupa)))
    return sorted(srodki)


class StudnieZasiegu(unittest.TestCase):
    def test_po_obrotach_w_obie_strony_i_przeciagnieciu_dopasowanie_pokazuje_wszystkie_studnie(self):
        katalog = tempfile.mkdtemp(prefix="kwt-obrot-")
        try:
            mapa = kopia_mapy(PROGRAM, katalog)
            with kwt_x11.Sesja(PROGRAM) as s:
                s.uruchom()
                importuj(s, mapa)
                o = kwt_okno.Okno(s)
                # Four manholes near the fitted map's corners (the top-right one below the parameters panel).
                o.menu(kwt_okno.NARZEDZIA, 0)  # "Wprowadź studnię"
                for ozn, x, y in (("K1", 230, 890), ("K2", 1370, 890), ("K3", 230, 120), ("K4", 1370, 560)):
                    o.wprowadz_studnie(x, y, ozn, 1)
                o.menu(kwt_okno.NARZEDZIA, 0)  # the tool off
                self.assertEqual(len(czekaj_na_studnie(s, 4)), 4)

                def dopasuj_i_policz():
                    o.menu(kwt_okno.POWIEKSZENIE, 3)  # "Dopasuj do okna"
                    return czekaj_na_studnie(s, 4)

                # Widok > Obróć o 90° w prawo (first item); then twice w lewo (second item): -90 in all.
                for pozycja, kat in ((0, 90), (1, 0), (1, -90)):
                    przed = s.zrzut()
                    o.menu(kwt_okno.WIDOK, pozycja)
                    s.czekaj_na_zmiane(przed, pasek_kata(s))
                    self.assertEqual(len(dopasuj_i_policz()), 4, "after the turn to %d" % kat)

                # Widok > Obróć o dowolny kąt (third item), a drag of 45 moves up, the release.
                o.menu(kwt_okno.WIDOK, 2)
                przeciagnij_w_gore(s, 760, 600, 45, pasek_kata(s))
                s.xdotool("mouseup", 1)
                s.czekaj_na_spokoj()
                self.assertEqual(len(dopasuj_i_policz()), 4, "after the drag")
                self.assertEqual(o.zakoncz(), 0)
        finally:
            shutil.rmtree(katalog, ignore_errors=True)


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
