"""The wait panel of the map import is on the screen while a big map is read, and gone afterwards."""
import hashlib
import os
import subprocess
import time
import unittest

import kwt_x11

PROGRAM = None
NARZEDZIA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools")
# Around the middle of the client area, where the panel (284 x 68) is placed.
WYCINEK = "400x150+600+420"


def tekst(sciezka):
    """What tesseract reads in a picture, lower case."""
    # One thread: on a busy machine tesseract's OpenMP threads spin for minutes on a small picture.
    wynik = subprocess.run(["tesseract", sciezka, "-", "--psm", "6"], check=False, stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, text=True, env=dict(os.environ, OMP_THREAD_LIMIT="1"))
    return wynik.stdout.lower()


class PanelCzekania(unittest.TestCase):
    def test_panel_importu_widoczny_w_trakcie_i_ukryty_po(self):
        with kwt_x11.Sesja(PROGRAM) as s:
            mapa = os.path.join(s.dom, "duza.dxf")
            subprocess.run(["/usr/bin/python3", os.path.join(NARZEDZIA, "dxf_mapa_syntetyczna.py"), mapa, "60"],
                           check=True)
            s.uruchom()
            # Plik, then "Importuj mapę" (above the separator and "Zakończ").
            s.kliknij(20, 10)
            s.klawisz("Up", "Up", "Return")
            s.czekaj_na_okno("^Importuj map")
            s.odczekaj(0.5)
            s.pisz(mapa)
            s.xdotool("key", "--clearmodifiers", "Return")
            # Frames of the middle of the screen as fast as they come, until the picture has settled (the map drawn).
            klatki, skroty, sprawdzone = [], [], set()
            koniec = time.monotonic() + 90
            while time.monotonic() < koniec:
                plik = os.path.join(s.dom, "klatka%03d.ppm" % len(klatki))
                subprocess.run(["/usr/bin/import", "-silent", "-window", "root", "-crop", WYCINEK, plik], env=s.env,
                               check=True)
                klatki.append(plik)
                with open(plik, "rb") as f:
                    skroty.append(hashlib.sha1(f.read()).hexdigest())
                # Settled: four equal frames unlike the first, and not the panel itself on a busy machine.
                if len(skroty) >= 8 and len(set(skroty[-4:])) == 1 and skroty[-1] != skroty[0]:
                    if skroty[-1] in sprawdzone:
                        continue
                    sprawdzone.add(skroty[-1])
                    if "importowanie" not in tekst(plik):
                        break
            self.assertFalse(s.okna("^Importuj map"), "the file dialog is still open")
            # The panel is on the screen while the map is read.
            rozne = {h: k for h, k in reversed(list(zip(skroty, klatki[:len(klatki) - 4])))}
            widoczny = [k for k in rozne.values() if "importowanie" in tekst(k)]
            self.assertTrue(widoczny, "none of %d frames showed the wait panel" % len(klatki))
            # Once the import has ended, it is gone.
            ostatnia = tekst(klatki[-1])
            self.assertNotIn("importowanie", ostatnia)
            self.assertNotIn("czeka", ostatnia)
            self.assertIsNone(s.proces.poll())


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
