"""The real program under X11: three manholes entered with the mouse are selected with a rectangle, given another
configuration in the selected-manholes panel, and one of them is removed; the saved project holds the result."""
import os
import unittest

import kwt_okno
import kwt_x11
from kwt_okno import pomaranczowy, purpurowy, studnia_w, turkus

PROGRAM = None

STUDNIE = [("S1", 300, 400), ("S2", 450, 420), ("S3", 600, 380)]


class Zaznaczanie(unittest.TestCase):
    def test_prostokat_zmiana_konfiguracji_i_usuniecie(self):
        with kwt_x11.Sesja(PROGRAM) as s:
            s.uruchom()
            o = kwt_okno.Okno(s)
            panel_na = lambda obraz: o.panel_przy_prawej(295, obraz)
            o.menu(kwt_okno.NARZEDZIA, 0)  # "Wprowadź studnię"
            for ozn, x, y in STUDNIE:
                o.wprowadz_studnie(x, y, ozn, 1)  # "Studnia DN600" (the list is sorted by file name)

            o.menu(kwt_okno.NARZEDZIA, 2)  # "Zaznacz studnie"
            s.przeciagnij(250, 300, 700, 500)
            obraz = s.czekaj_na_obraz(lambda e: all(studnia_w(e, x, y, purpurowy) > 60 for _, x, y in STUDNIE)
                                      and panel_na(e) is not None)
            for ozn, x, y in STUDNIE:
                self.assertGreater(studnia_w(obraz, x, y, purpurowy), 60, ozn + " not selected")
            panel = o.panel_przy_prawej(295, obraz)
            self.assertIsNotNone(panel, "the selected-manholes panel did not show")
            px, py = panel

            # Another configuration typed into the panel's combo box, then "Zmień".
            s.kliknij(px + 150, py + 50)
            s.klawisz("ctrl+a")
            s.pisz("Studnia DN600 SN8")
            s.kliknij(px + 40, py + 92)

            # A click on empty map clears the selection and hides the panel; a click on S2 selects it alone.
            s.kliknij(1000, 700)
            obraz = s.czekaj_na_obraz(lambda e: all(studnia_w(e, x, y, purpurowy) == 0 for _, x, y in STUDNIE)
                                      and not turkus(e.piksel(px + 40, py + 5)))
            for ozn, x, y in STUDNIE:
                self.assertGreater(studnia_w(obraz, x, y, pomaranczowy), 60, ozn)
                self.assertEqual(studnia_w(obraz, x, y, purpurowy), 0, ozn)
            self.assertFalse(turkus(obraz.piksel(px + 40, py + 5)), "the panel stayed")
            s.kliknij(450, 420)
            obraz = s.czekaj_na_obraz(lambda e: studnia_w(e, 450, 420, purpurowy) > 60 and panel_na(e) == (px, py))
            self.assertGreater(studnia_w(obraz, 450, 420, purpurowy), 60)
            self.assertEqual(studnia_w(obraz, 300, 400, purpurowy), 0)
            self.assertEqual(o.panel_przy_prawej(295, obraz), (px, py))
            s.kliknij(px + 111, py + 92)  # "Usuń"
            obraz = s.czekaj_na_obraz(lambda e: studnia_w(e, 450, 420, lambda p: pomaranczowy(p) or purpurowy(p)) == 0)
            self.assertEqual(studnia_w(obraz, 450, 420, lambda p: pomaranczowy(p) or purpurowy(p)), 0)
            for ozn, x, y in (STUDNIE[0], STUDNIE[2]):
                self.assertGreater(studnia_w(obraz, x, y, pomaranczowy), 60, ozn)

            # "Zapisz projekt": the project holds S1 and S3, both with the new configuration.
            linie = o.zapisz_projekt(os.path.join(s.dom, "projekt.kwt"))
            self.assertIn("S1", linie)
            self.assertIn("S3", linie)
            self.assertNotIn("S2", linie)
            self.assertEqual(linie.count("Studnia DN600 SN8"), 4)  # typ and Konfiguracja of both
            self.assertNotIn("Studnia DN600", linie)

            self.assertEqual(o.zakoncz(), 0)


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
