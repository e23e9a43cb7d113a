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


SZARY = (239, 239, 239)  # the panels' background


def tekst_panelu(sciezka):
    """What tesseract reads on the grey panel of a frame (the rows with a long run of the panel's background),
    lower case; empty when the frame shows no such panel. Over a dense map tesseract reads the whole frame badly."""
    with open(sciezka, "rb") as f:
        obraz = kwt_x11.Obraz.z_ppm(f.read())
    wiersze, x0, x1 = [], obraz.szer, 0
    for y in range(obraz.wys):
        najdluzszy, poczatek, dlugosc = (0, 0), 0, 0
        for x in range(obraz.szer):
            if obraz.piksel(x, y) == SZARY:
                if dlugosc == 0:
                    poczatek = x
                dlugosc += 1
                najdluzszy = max(najdluzszy, (dlugosc, poczatek))
            else:
                dlugosc = 0
        if najdluzszy[0] >= 200:
            wiersze.append(y)
            x0 = min(x0, najdluzszy[1])
            x1 = max(x1, najdluzszy[1] + najdluzszy[0])
    if not wiersze:
        return ""
    wycinek = sciezka + ".panel.ppm"
    szer, wys = x1 - x0, wiersze[-1] + 1 - wiersze[0]
    dane = b"".join(obraz.dane[(y * obraz.szer + x0) * 3:(y * obraz.szer + x1) * 3]
                    for y in range(wiersze[0], wiersze[-1] + 1))
    kwt_x11.Obraz(szer, wys, dane).zapisz(wycinek)
    return tekst(wycinek)


def panel(odczyt, slowo):
    # Tesseract may miss a letter of one word or the other.
    return slowo in odczyt or "czeka" in odczyt


def sledz_panel(s, slowo, limit=60):
    """Frames of the middle of the screen as fast as they come, until the picture has settled on something other than
    the wait panel (its text holds the word or "czeka") after the panel showed: the work done and the map drawn.
    Tesseract reads a picture only when the frames have settled, so that no frame is missed while it reads. Whether
    the panel showed, what the last picture reads and how many frames were taken."""
    klatki, skroty, teksty = [], [], {}

    def odczyt(skrot):
        if skrot not in teksty:
            teksty[skrot] = tekst_panelu(klatki[skroty.index(skrot)])
        return teksty[skrot]

    sprawdzone = 0
    koniec = time.monotonic() + limit
    while time.monotonic() < koniec:
        plik = os.path.join(s.dom, "klatka%04d.ppm" % len(klatki))
        subprocess.run(["/usr/bin/import", "-silent", "-window", "root", "-crop", WYCINEK, "-depth", "8", plik],
                       env=s.env, check=True)
        with open(plik, "rb") as f:
            skroty.append(hashlib.sha1(f.read()).hexdigest())
        klatki.append(plik)
        if len(skroty) < 4 or len(set(skroty[-4:])) != 1 or len(skroty) - 4 < sprawdzone:
            continue
        sprawdzone = len(skroty)
        if panel(odczyt(skroty[-1]), slowo):
            continue
        if any(panel(odczyt(h), slowo) for h in dict.fromkeys(skroty)):
            return True, odczyt(skroty[-1]), len(klatki)
    return False, odczyt(skroty[-1]), len(klatki)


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
