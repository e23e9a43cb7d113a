"""The real program under X11 at QT_SCALE_FACTOR=2 on a 1600 x 1000 screen (800 x 500 at the program's scale): the
main window fits the screen, and the selected-manholes panel of a manhole entered and selected shows its "Raport"
and "Zamknij" buttons on the screen; "Zamknij" closes it."""
import unittest

import kwt_okno
import kwt_x11
from konfiguracja_test import panel

PROGRAM = None
SKALA = 2


class Skala(unittest.TestCase):
    def czekaj_na_panel(self, s, szerokosc):
        """Top-left corner of the panel whose title bar is szerokosc pixels wide at the program's scale."""
        return s.czekaj_az(lambda: panel(s.zrzut(), szerokosc * SKALA), 30,
                           "a panel %d pixels wide on the screen" % (szerokosc * SKALA))

    def test_okno_i_panele_mieszcza_sie_na_ekranie(self):
        with kwt_x11.Sesja(PROGRAM) as s:
            s.env["QT_SCALE_FACTOR"] = str(SKALA)
            okno = s.uruchom()
            x, y, szer, wys = s.geometria(okno)
            self.assertGreaterEqual(min(x, y), 0)
            self.assertLessEqual(x + szer, s.ekran[0])
            self.assertLessEqual(y + wys, s.ekran[1])

            # One manhole entered with a label and a configuration, then all manholes selected.
            o = kwt_okno.Okno(s)
            o.menu(kwt_okno.NARZEDZIA, 0)  # "Wprowadź studnię"
            s.kliknij(400, 600)
            px, py = self.czekaj_na_panel(s, 385)
            s.kliknij(px + 95 * SKALA, py + 60 * SKALA)  # STUD_ozn
            s.pisz("S1")
            s.klawisz("Tab", "Home", "Down")  # the second configuration
            s.kliknij(px + 143 * SKALA, py + 340 * SKALA)  # "Zapisz"
            o.menu(kwt_okno.NARZEDZIA, 3)  # "Zaznacz wszystkie studnie"

            # The selected-manholes panel lies on the screen with its buttons, whose captions show.
            ex, ey = self.czekaj_na_panel(s, 295)
            self.assertLessEqual(ex + 295 * SKALA, s.ekran[0])
            self.assertLessEqual(ey + 116 * SKALA, s.ekran[1])
            obraz = s.zrzut()
            for nazwa, lewo in (("Raport", 154), ("Zamknij", 226)):
                x0, y0 = ex + lewo * SKALA, ey + 80 * SKALA
                self.assertGreater(obraz.policz(x0, y0, x0 + 54 * SKALA, y0 + 24 * SKALA, kwt_x11.ciemny), 20, nazwa)
            s.kliknij(ex + (226 + 27) * SKALA, ey + (80 + 12) * SKALA)  # "Zamknij"
            s.czekaj_az(lambda: panel(s.zrzut(), 295 * SKALA) is None, 30, "the panel to close")

            self.assertEqual(o.zakoncz(), 0)


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
