"""The wait panels of the map import and of the project open are on the screen while a big map is read, and gone
afterwards."""
import hashlib
import os
import subprocess
import time
import unittest

import kwt_okno
import kwt_x11

PROGRAM = None
NARZEDZIA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools")
# Around the middle of the client area, where the panels (284 x 68) are placed.
WYCINEK = "400x150+600+420"


def tekst(sciezka):
    """What tesseract reads in a picture, lower case."""
    # One thread: on a busy machine tesseract's OpenMP threads spin for minutes on a small picture.
    wynik = subprocess.run(["tesseract", sciezka, "-", "--psm", "6"], check=False, stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, text=True, env=dict(os.environ, OMP_THREAD_LIMIT="1"))
    return wynik.stdout.lower()


def panel(odczyt, slowo):
    # Over a dense map tesseract may miss a letter of one word or the other.
    return slowo in odczyt or "czeka" in odczyt


def sledz_panel(s, slowo, limit=60):
    """Frames of the middle of the screen as fast as they come, each new picture read by tesseract, until the wait
    panel (its text holds the word or "czeka") has shown and a picture without it has stayed for a while (the work
    done and the map drawn). Whether the panel showed, and what the last picture reads."""
    klatki, skroty, teksty = [], [], {}
    widoczny = False
    koniec = time.monotonic() + limit
    while time.monotonic() < koniec:
        plik = os.path.join(s.dom, "klatka%03d.ppm" % len(klatki))
        subprocess.run(["/usr/bin/import", "-silent", "-window", "root", "-crop", WYCINEK, plik], env=s.env,
                       check=True)
        with open(plik, "rb") as f:
            skrot = hashlib.sha1(f.read()).hexdigest()
        klatki.append(plik)
        skroty.append(skrot)
        if skrot not in teksty:
            teksty[skrot] = tekst(plik)
            widoczny = widoczny or panel(teksty[skrot], slowo)
        if widoczny and len(skroty) >= 4 and len(set(skroty[-4:])) == 1 and not panel(teksty[skrot], slowo):
            break
    return widoczny, teksty[skroty[-1]], len(klatki)


def wybierz_plik(s, tytul, sciezka):
    s.czekaj_na_okno(tytul)
    s.odczekaj(0.5)
    s.klawisz("ctrl+a")
    s.pisz(sciezka)
    s.xdotool("key", "--clearmodifiers", "Return")


class PanelCzekania(unittest.TestCase):
    def test_panele_importu_i_otwarcia_widoczne_w_trakcie_i_ukryte_po(self):
        with kwt_x11.Sesja(PROGRAM) as s:
            mapa = os.path.join(s.dom, "duza.dxf")
            subprocess.run(["/usr/bin/python3", os.path.join(NARZEDZIA, "dxf_mapa_syntetyczna.py"), mapa, "30"],
                           check=True)
            s.uruchom()
            o = kwt_okno.Okno(s)
            # Plik, then "Importuj mapę" (above the separator and "Zakończ").
            s.kliknij(20, 10)
            s.klawisz("Up", "Up", "Return")
            wybierz_plik(s, "^Importuj map", mapa)
            widoczny, ostatni, n = sledz_panel(s, "importowanie")
            self.assertFalse(s.okna("^Importuj map"), "the file dialog is still open")
            self.assertTrue(widoczny, "none of %d frames showed the import's wait panel" % n)
            self.assertFalse(panel(ostatni, "trwa"), ostatni)

            # The project with the map, saved and opened again.
            projekt = os.path.join(s.dom, "duzy.kwt")
            o.menu(kwt_okno.PLIK, 2)  # "Zapisz projekt"
            wybierz_plik(s, "^Zapisz projekt", projekt)
            # The caption names the file once the save has ended.
            s.czekaj_na_okno("duzy.kwt$", limit=120)
            self.assertTrue(os.path.exists(projekt))
            o.menu(kwt_okno.PLIK, 1)  # "Otwórz projekt ..."
            wybierz_plik(s, "^Otw", projekt)
            widoczny, ostatni, n = sledz_panel(s, "otwieranie")
            self.assertTrue(widoczny, "none of %d frames showed the open's wait panel" % n)
            self.assertFalse(panel(ostatni, "trwa"), ostatni)
            self.assertIsNone(s.proces.poll())


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
