"""The real program fits the sample map to the window at two screen sizes: after "Dopasuj do okna" the whole map lies
inside the white map panel, clear of its border, of the scroll bars and of the tool bar floating over it; the map's
street lines, which reach the map's edges, and the cross at its lower-left corner show whole."""
import os
import shutil
import tempfile
import time
import unittest

import kwt_okno
import kwt_x11
from obrot_test import importuj, kopia_mapy

PROGRAM = None


def bialy(p):
    return p == (255, 255, 255)


def do_brzegu(obraz, x, y, dx, dy):
    """The last white pixel from (x, y) in the direction (dx, dy)."""
    while bialy(obraz.piksel(x + dx, y + dy)):
        x, y = x + dx, y + dy
    return x, y


def uklad(obraz):
    """On the empty map, all white but the tool bar at its top-left corner and the cross at its lower-left: the map
    panel (left, top, right, bottom, inclusive), the tool bar's last row and the first column right of it."""
    x, y = obraz.szer * 3 // 4, obraz.wys // 2
    lewy = do_brzegu(obraz, x, y, -1, 0)[0]
    prawy = do_brzegu(obraz, x, y, 1, 0)[0]
    gora = do_brzegu(obraz, x, y, 0, -1)[1]
    dol = do_brzegu(obraz, x, y, 0, 1)[1]
    pasek_dol = next(j for j in range(gora, dol) if bialy(obraz.piksel(lewy + 3, j))) - 1
    pasek_x = next(i for i in range(lewy, prawy) if all(bialy(obraz.piksel(k, pasek_dol - 3)) for k in range(i, i + 20)))
    return lewy, gora, prawy, dol, pasek_dol, pasek_x


class Dopasowanie(unittest.TestCase):
    def sprawdz(self, ekran):
        katalog = tempfile.mkdtemp(prefix="kwt-dopasowanie-")
        try:
            mapa = kopia_mapy(PROGRAM, katalog)
            with kwt_x11.Sesja(PROGRAM, ekran=ekran) as s:
                s.uruchom()
                l, g, p, d, pasek_dol, pasek_x = uklad(s.czekaj_na_spokoj())
                self.assertGreater(p - l, ekran[0] // 2)
                self.assertGreater(d - g, ekran[1] // 2)
                self.assertGreater(pasek_dol, g)
                importuj(s, mapa)
                okno = kwt_okno.Okno(s)
                # Powiększ, then Dopasuj do okna (fourth item of Powiększenie).
                okno.menu(kwt_okno.POWIEKSZENIE, 0)
                okno.menu(kwt_okno.POWIEKSZENIE, 3)

                def bledy(obraz):
                    """What of the fitted map the picture lacks (a busy program may not have drawn it yet)."""
                    def zajete(x0, y0, x1, y1):
                        """How many pixels of the rectangle (inclusive) are not white."""
                        return obraz.policz(x0, y0, x1 + 1, y1 + 1, lambda q: not bialy(q))

                    # Three pixels along the left, right and bottom borders, the rows under the tool bar and the top
                    # rows right of it hold nothing of the map.
                    wynik = [opis for opis, n in (("left border", zajete(l, pasek_dol + 1, l + 2, d)),
                                                  ("right border", zajete(p - 2, g, p, d)),
                                                  ("bottom border", zajete(l, d - 2, p, d)),
                                                  ("under the tool bar", zajete(l, pasek_dol + 1, p, pasek_dol + 3)),
                                                  ("top border", zajete(pasek_x + 1, g, p, g + 2))) if n]
                    # Fitted: the map comes within the margin of the borders on two opposite sides.
                    tresc = [(x, y) for y in range(g, d + 1, 2) for x in range(l, p + 1, 2)
                             if not bialy(obraz.piksel(x, y)) and not (x <= pasek_x and y <= pasek_dol)]
                    xs = [x for x, _ in tresc] or [l]
                    ys = [y for _, y in tresc] or [g]
                    if not ((min(xs) - l < 60 and p - max(xs) < 60) or (max(ys) > d - 60 and min(ys) < pasek_dol + 60)):
                        wynik.append("not fitted: %s" % ((l, g, p, d, min(xs), max(xs), min(ys), max(ys)),))
                    return wynik

                koniec = time.monotonic() + 30
                while True:
                    braki = bledy(s.czekaj_na_spokoj())
                    if not braki or time.monotonic() > koniec:
                        break
                    time.sleep(0.2)
                self.assertEqual(braki, [])
                self.assertEqual(okno.zakoncz(), 0)
        finally:
            shutil.rmtree(katalog, ignore_errors=True)

    def test_szeroki_ekran(self):
        self.sprawdz((1600, 1000))

    def test_waski_ekran(self):
        self.sprawdz((1000, 1000))


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
