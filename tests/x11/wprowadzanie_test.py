"""The real program under X11, as a new user follows the guide on the sample map: S3's circle hovered until it turns
red and clicked, then each pipe hovered until it turns red and clicked; S2 clicked a little off its centre, where
nothing is recognised. The saved project holds S3 at its circle's centre and, for both, outlet and inlet angles
within 1 degree of the map's pipes."""
import math
import os
import sys
import unittest

import kwt_okno
import kwt_x11

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import dxf_mapa_przykladowa  # noqa: E402

PROGRAM = None
SRODKI = {ozn: xy for ozn, xy, _, _ in dxf_mapa_przykladowa.STUDNIE}
PROMIEN = 0.6


def kierunek(z, do):
    """Direction from manhole z to manhole do as the program measures it: clockwise from east on the screen."""
    (x0, y0), (x1, y1) = SRODKI[z], SRODKI[do]
    return math.degrees(math.atan2(-(y1 - y0), x1 - x0)) % 360


def studnia_w_projekcie(linie, ozn):
    """(X, Y) in map units and the six connection angles of the manhole saved under ozn."""
    i = linie.index(ozn)
    katy = [float(linie[i + 6 + 6 * k + 5]) for k in range(6)]
    return (float(linie[i - 4]), float(linie[i - 3])), katy


class Wprowadzanie(unittest.TestCase):
    def kierunki(self, s, widok, ozn, do):
        """Outlet and inlets: each pipe hovered half-way until red, then clicked."""
        x0, y0 = SRODKI[ozn]
        for cel in do:
            x1, y1 = SRODKI[cel]
            p = widok.piksel((x0 + x1) / 2, (y0 + y1) / 2)
            kwt_okno.najedz_az_czerwone(s, *p)
            s.kliknij(*p)

    def test_katy_jak_rury_mapy(self):
        with kwt_x11.Sesja(PROGRAM) as s:
            mapa = os.path.join(s.dom, "osiedle.dxf")
            with open(os.path.join(os.path.dirname(PROGRAM), "Mapy", "Osiedle przykładowe.dxf"), "rb") as z, \
                    open(mapa, "wb") as do:
                do.write(z.read())
            s.uruchom()
            o = kwt_okno.Okno(s)
            self.assertTrue(o.importuj_mape(mapa, 30), "the file dialog is still open")
            s.przesun(1500, 900)
            s.czekaj_az(lambda: s.zrzut().policz(0, 400, 1150, 600, kwt_okno.rura) > 500, 30, "the imported map")
            widok = kwt_okno.WidokMapyPrzykladowej(s.czekaj_na_spokoj())

            # S3: the circle's outline hovered up and left of the centre, between the pipes, until it turns red.
            o.menu(kwt_okno.NARZEDZIA, 0)  # "Wprowadź studnię"
            x, y = SRODKI["S3"]
            d = PROMIEN / math.sqrt(2)
            brzeg = widok.piksel(x - d, y + d)
            kwt_okno.najedz_az_czerwone(s, *brzeg)
            s.kliknij(*brzeg)
            self.kierunki(s, widok, "S3", ["S4", "S2", "S5", "S6"])
            o.wypelnij_panel("S3", 1)

            # S2 (the save started the next manhole): clicked on the pixel of its centre, too far inside the circle
            # for the outline to turn red, so the manhole lands where the click was (a fraction of a pixel off the
            # centre); then its pipes.
            cx, cy = widok.piksel(*SRODKI["S2"])
            s.przesun(cx, cy)
            s.odczekaj(0.5)
            czerwone = s.zrzut().policz(cx - 8, cy - 8, cx + 9, cy + 9, kwt_okno.czerwony)
            self.assertEqual(czerwone, 0, "S2's circle is red")
            s.kliknij(cx, cy)
            self.kierunki(s, widok, "S2", ["S3", "S1"])
            o.wypelnij_panel("S2", 1)

            linie = o.zapisz_projekt(os.path.join(s.dom, "projekt.kwt"))
            (px, py), katy = studnia_w_projekcie(linie, "S3")
            self.assertLess(math.hypot(px - 1200, py - 600), 0.01, "S3 is not at its circle's centre")
            for ozn, do in (("S3", ["S4", "S2", "S5", "S6"]), ("S2", ["S3", "S1"])):
                (px, py), katy = studnia_w_projekcie(linie, ozn)
                self.assertLess(math.hypot(px - SRODKI[ozn][0] * 10, py - SRODKI[ozn][1] * 10), 3, ozn)
                wylot = kierunek(ozn, do[0])
                for i, cel in enumerate(do):
                    oczekiwany = (kierunek(ozn, cel) - wylot) % 360
                    if i:
                        oczekiwany = oczekiwany or 180.0
                    roznica = (katy[i] - oczekiwany + 180) % 360 - 180
                    self.assertLessEqual(abs(roznica), 1.0, "%s -> %s: %s, %s" % (ozn, cel, katy[i], oczekiwany))

            self.assertEqual(o.zakoncz(), 0)


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
