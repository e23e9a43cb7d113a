"""A map of one polyline block of 8000 vertices inserted 8000 times (made by ezdxf, 1 MB), imported through the
window: the program imports its share of the copies, says once that it left some out, draws the map and stays within
a few hundred megabytes (the copies of all inserts would take gigabytes)."""
import os
import subprocess
import unittest

import kwt_okno
import kwt_x11

PROGRAM = None
NARZEDZIA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools")
MB = 1024.0 * 1024.0
# What the import and the first redraw of 10 million copied points add (about 830 MB), with room to spare; the
# copies of all 64 million points took 2.4 GB in the import alone.
GRANICA_MB = 1500.0


def szczyt_pamieci(pid):
    with open("/proc/%d/status" % pid) as f:
        for linia in f:
            if linia.startswith("VmHWM:"):
                return int(linia.split()[1]) * 1024.0
    return 0.0


class Wstawienia(unittest.TestCase):
    def test_import_pomija_nadmiar_kopii_i_mowi_o_tym(self):
        with kwt_x11.Sesja(PROGRAM) as s:
            mapa = os.path.join(s.dom, "wstawienia.dxf")
            subprocess.run(["/usr/bin/python3", os.path.join(NARZEDZIA, "dxf_wstawienia.py"), mapa, "8000", "8000"],
                           check=True)
            okno = s.uruchom()
            przed = s.zrzut()
            szczyt_przed = szczyt_pamieci(s.proces.pid)
            # Plik, "Importuj mapę", the file typed in.
            self.assertTrue(kwt_okno.Okno(s).importuj_mape(mapa, 90), "the file dialog is still open")
            # The message comes once the map is shown (the main window may bear the same title).
            komunikaty = lambda: [w for w in s.okna("^KWT$") if w != okno]
            s.czekaj_az(komunikaty, limit=90, opis="the message")
            przyrost = szczyt_pamieci(s.proces.pid) - szczyt_przed
            print("the import raised the peak memory by %.0f MB" % (przyrost / MB))
            self.assertLess(przyrost, GRANICA_MB * MB)
            self.assertEqual(len(komunikaty()), 1)
            self.assertIn("kwt: message: Mapa zawiera zbyt wiele wstawionych bloków: część z nich pominięto.",
                          s.wyjscie().splitlines())
            s.klawisz("Return")
            s.czekaj_az(lambda: not komunikaty(), opis="the message to close")
            self.assertIsNone(s.proces.poll())
            # The map is drawn: the map panel, white before, holds the polylines.
            s.przesun(400, 400)
            szer, wys = s.ekran
            obszar = (0, 50, szer - 30, wys - 50)
            self.assertEqual(przed.policz(*obszar, kwt_x11.ciemny), 0)
            obraz = s.czekaj_na_obraz(lambda e: e.policz(*obszar, kwt_x11.ciemny) > 10000)
            self.assertGreater(obraz.policz(*obszar, kwt_x11.ciemny), 10000)


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
