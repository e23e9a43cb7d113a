"""The sample map cut in half (as a copy or a download cut short leaves it), imported through the window: the part
read is drawn and the program says the file is incomplete; the whole map without only its EOF record imports with no
message. The message box's text is compared as the program logs it."""
import os
import time
import unittest

import kwt_okno
import kwt_x11

PROGRAM = None
MAPA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "Mapy", "Osiedle przykładowe.dxf")


class NiekompletnaMapa(unittest.TestCase):
    def test_ucieta_mapa_jest_pokazana_z_komunikatem(self):
        with open(MAPA, "rb") as f:
            dane = f.read()
        self.assertTrue(dane.endswith(b"  0\nEOF\n"))
        with kwt_x11.Sesja(PROGRAM) as s:
            ucieta = os.path.join(s.dom, "ucieta.dxf")
            with open(ucieta, "wb") as f:
                f.write(dane[:13727])
            bez_eof = os.path.join(s.dom, "bez_eof.dxf")
            with open(bez_eof, "wb") as f:
                f.write(dane[:-8])
            okno = s.uruchom()
            przed = s.zrzut()
            komunikaty = lambda: [w for w in s.okna("^KWT$") if w != okno]

            self.assertTrue(kwt_okno.Okno(s).importuj_mape(ucieta, 30), "the file dialog is still open")
            s.czekaj_az(komunikaty, limit=30, opis="the message")
            self.assertIn("kwt: message: Plik mapy jest niekompletny: wczytano tylko jego początek.",
                          s.wyjscie().splitlines())
            s.klawisz("Return")
            s.czekaj_az(lambda: not komunikaty(), opis="the message to close")
            # The part read is drawn: the map panel, white before, holds its plots in colour.
            s.przesun(400, 400)
            szer, wys = s.ekran
            obszar = (0, 50, szer - 30, wys - 50)
            kolor = lambda p: min(p) < 200
            bez_mapy = przed.policz(*obszar, kolor)
            obraz = s.czekaj_na_obraz(lambda e: e.policz(*obszar, kolor) - bez_mapy > 1000)
            self.assertGreater(obraz.policz(*obszar, kolor) - bez_mapy, 1000)

            # Only the EOF record missing: imported without a word.
            self.assertTrue(kwt_okno.Okno(s).importuj_mape(bez_eof, 30), "the file dialog is still open")
            koniec = time.monotonic() + 5
            while time.monotonic() < koniec:
                self.assertEqual(komunikaty(), [])
                time.sleep(0.2)
            self.assertIsNone(s.proces.poll())


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
