"""The real program under X11: on a map written by ezdxf and imported through the window, "Wprowadź studnię" with
recognition on highlights the circle under the cursor in red, moves the highlight to the next circle the cursor
reaches, and leaves the map as it was painted before once the cursor is off both."""
import os
import unittest

import ezdxf

import kwt_okno
import kwt_x11

PROGRAM = None

# The frame of the map (DXF units) and two manhole circles on it.
SZEROKOSC, WYSOKOSC = 200.0, 120.0
OKREGI = [(60.0, 60.0), (140.0, 60.0)]
PROMIEN = 12.0


def czerwony(p):
    return p[0] > 200 and p[1] < 70 and p[2] < 70


def zapisz_mape(plik):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (SZEROKOSC, 0), (SZEROKOSC, WYSOKOSC), (0, WYSOKOSC)], close=True)
    for x, y in OKREGI:
        msp.add_circle((x, y), PROMIEN)
    msp.add_line((0, 20), (SZEROKOSC, 20))
    doc.saveas(plik)


class Najechanie(unittest.TestCase):
    def importuj(self, s, mapa):
        """Plik, "Importuj mapę", the file typed in; returns when the picture has settled."""
        self.assertTrue(kwt_okno.Okno(s).importuj_mape(mapa, 30), "the file dialog is still open")
        s.przesun(1500, 900)
        s.czekaj_na_spokoj()

    def test_podswietlenie_idzie_za_kursorem(self):
        with kwt_x11.Sesja(PROGRAM) as s:
            mapa = os.path.join(s.dom, "okregi.dxf")
            zapisz_mape(mapa)
            s.uruchom()
            o = kwt_okno.Okno(s)
            s.przesun(1500, 900)
            s.czekaj_na_spokoj()
            pusta = s.zrzut()
            self.importuj(s, mapa)
            mapa_obraz = s.zrzut()
            # The frame: the longest rows and columns of drawn pixels the import added (a side that falls between
            # two pixel rows or columns shows as two grey ones; the origin's cross and the scroll bars are short).
            wiersze, kolumny = {}, {}
            for y in range(40, s.ekran[1] - 60):
                for x in range(0, s.ekran[0] - 30):
                    p = mapa_obraz.piksel(x, y)
                    if max(p) < 200 and p != pusta.piksel(x, y):
                        wiersze[y] = wiersze.get(y, 0) + 1
                        kolumny[x] = kolumny.get(x, 0) + 1
            self.assertTrue(wiersze, "the imported map is not on the screen")
            dlugie_w = [y for y, n in wiersze.items() if n > 0.6 * max(wiersze.values())]
            dlugie_k = [x for x, n in kolumny.items() if n > 0.6 * max(kolumny.values())]
            lewo, prawo, gora, dol = min(dlugie_k), max(dlugie_k), min(dlugie_w), max(dlugie_w)
            skala = (prawo - lewo) / SZEROKOSC
            self.assertGreater(skala, 2.0, "the map was not fitted to the window")

            def na_ekranie(x, y):
                return int(round(lewo + x * skala)), int(round(dol - y * skala))

            o.menu(kwt_okno.NARZEDZIA, 0)  # "Wprowadź studnię": recognition is on after an import
            s.przesun(1500, 900)
            s.czekaj_na_spokoj()
            przed = s.zrzut()
            r = int(PROMIEN * skala)
            srodki = [na_ekranie(x, y) for x, y in OKREGI]

            def czerwone(obraz, i):
                cx, cy = srodki[i]
                return obraz.policz(cx - r - 6, cy - r - 6, cx + r + 7, cy + r + 7, czerwony)

            for i in (0, 1, 0):
                cx, cy = srodki[i]
                s.przesun(cx + r, cy)
                s.czekaj_na_spokoj()
                obraz = s.zrzut()
                self.assertGreater(czerwone(obraz, i), 2 * r, "circle %d not highlighted" % i)
                self.assertEqual(czerwone(obraz, 1 - i), 0, "circle %d still highlighted" % (1 - i))

            # Off both circles (on the frame's inside, away from every line): the map is the picture before.
            s.przesun(*na_ekranie(100, 100))
            s.czekaj_na_spokoj()
            s.przesun(1500, 900)
            s.czekaj_na_spokoj()
            po = s.zrzut()
            self.assertEqual(czerwone(po, 0) + czerwone(po, 1), 0)
            rozne = sum(1 for y in range(gora - 10, dol + 10) for x in range(lewo - 10, prawo + 10)
                        if po.piksel(x, y) != przed.piksel(x, y))
            self.assertEqual(rozne, 0, "the map differs from its picture before the hovers")


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
