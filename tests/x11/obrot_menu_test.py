"""The real program turns an imported map by a quarter turn from the "Widok" menu and zooms it with the dynamic zoom
drag: the map on the screen follows, the saved project holds the angle and the zoom box the new zoom."""
import os
import shutil
import tempfile
import unittest

import kwt_okno
import kwt_x11
from obrot_test import (importuj, katy_w_projekcie, kopia_mapy, pasek_kata, przeciagnij_w_gore, rozne,
                        tekst_powiekszenia, zapisz_jako)

PROGRAM = None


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
                po = s.czekaj_na_spokoj()
                self.assertGreater(rozne(przed, po, 100, 150, 1500, 900), 500)
                zapisz_jako(s, projekt)
                self.assertEqual(katy_w_projekcie(projekt), ("Jest", 90))

                # Powiększenie > Rozmiar oryginalny (fifth item), then Powiększanie dynamiczne (third item) and five
                # moves up: a tenth up to 100 %, a quarter each above.
                okno = kwt_okno.Okno(s)
                okno.menu(kwt_okno.POWIEKSZENIE, 4)
                self.assertTrue(tekst_powiekszenia(s).startswith("100"))
                okno.menu(kwt_okno.POWIEKSZENIE, 2)
                # Each move is waited for on the zoom box's text.
                przeciagnij_w_gore(s, 760, 600, 5, (246, 24, 296, 44))
                s.xdotool("mouseup", 1)
                self.assertTrue(tekst_powiekszenia(s).startswith("210"))
                self.assertGreater(rozne(po, s.czekaj_na_spokoj(), 100, 150, 1500, 900), 500)

                self.assertEqual(okno.zakoncz(), 0)
        finally:
            shutil.rmtree(katalog, ignore_errors=True)


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
