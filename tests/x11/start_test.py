"""The real program starts under X11, fills the screen and closes after the user confirms."""
import unittest

import kwt_x11

PROGRAM = None


class Start(unittest.TestCase):
    def test_okno_wypelnia_ekran_i_zamyka_sie_po_potwierdzeniu(self):
        with kwt_x11.Sesja(PROGRAM) as s:
            okno = s.uruchom()
            x, y, szer, wys = s.geometria(okno)
            self.assertEqual((szer, wys), kwt_x11.EKRAN)
            obraz = s.zrzut()
            # The menu bar and the status bar hold dark text.
            self.assertGreater(obraz.policz(0, 0, 400, 30, kwt_x11.ciemny), 20)
            # Plik, then the last item (Zakończ); no window manager runs, so the program's own command closes it.
            s.kliknij(20, 10)
            s.klawisz("Up", "Return")
            pytanie = [w for w in s.okna("^KWT$") if w != okno]
            self.assertTrue(pytanie, "the close question did not show")
            s.klawisz("Return")
            self.assertEqual(s.zakonczony(10), 0)


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
