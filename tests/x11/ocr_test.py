"""Elevation reading on the sample map in the real program: import the map, zoom in on a manhole, enter it, switch to
the reading with Esc and drag a rectangle around its elevation label; the manhole panel's elevation edits fill.

The label and the panel's edits are found on screenshots; the edits' texts are read back with tesseract."""
import os
import shutil
import subprocess
import tempfile
import unittest

import kwt_x11

PROGRAM = None
MAPA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "Mapy", "Osiedle przykładowe.dxf")


# Bytes below the dark threshold of kwt_x11.ciemny become 1, the others 0.
CIEMNY_BAJT = bytes(1 if b < 96 else 0 for b in range(256))


def ciemne(obraz, x0, y0, x1, y1):
    """The dark pixels of the rectangle [x0, x1) x [y0, y1)."""
    wynik = []
    for y in range(y0, y1):
        wiersz = obraz.dane[(y * obraz.szer + x0) * 3:(y * obraz.szer + x1) * 3].translate(CIEMNY_BAJT)
        poz = wiersz.find(b"\x01\x01\x01")
        while poz >= 0:
            if poz % 3 == 0:
                wynik.append((x0 + poz // 3, y))
                poz = wiersz.find(b"\x01\x01\x01", poz + 3)
            else:
                poz = wiersz.find(b"\x01\x01\x01", poz + 1)
    return wynik


def pasma(wartosci):
    """Runs of consecutive integers: [(first, last), ...]."""
    wynik = []
    for v in sorted(set(wartosci)):
        if wynik and v == wynik[-1][1] + 1:
            wynik[-1] = (wynik[-1][0], v)
        else:
            wynik.append((v, v))
    return wynik


class OdczytRzednych(unittest.TestCase):
    def menu(self, s, ktore, pozycja):
        """Opens the menu-bar menu number ktore (0 = Plik) and triggers its item number pozycja."""
        s.kliknij(20, 10)
        # A clicked menu opens with no item active; one reached with Right opens at its first item.
        s.klawisz(*(["Right"] * ktore), *(["Down"] * (pozycja if ktore else pozycja + 1)), "Return")
        s.odczekaj(0.5)

    def tekst_pola(self, obraz, x, y, szer, wys, katalog):
        """The text of an edit box on the screenshot, read by tesseract (a comma may come back as a point)."""
        ppm = os.path.join(katalog, "pole.ppm")
        obraz.zapisz(ppm)
        png = os.path.join(katalog, "pole.png")
        subprocess.run(["/usr/bin/convert", ppm, "-crop", "%dx%d+%d+%d" % (szer, wys, x, y), "+repage", "-resize",
                        "400%", png], check=True)
        wynik = subprocess.run(["tesseract", png, "stdout", "--psm", "7"], check=True, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True, env=dict(os.environ, OMP_THREAD_LIMIT="1"))
        return wynik.stdout.strip().replace(".", ",")

    def test_prostokat_wokol_opisu_wypelnia_rzedne_studni(self):
        with tempfile.TemporaryDirectory() as katalog, kwt_x11.Sesja(PROGRAM) as s:
            s.uruchom()
            mapa = os.path.join(katalog, "mapa.dxf")
            shutil.copy(MAPA, mapa)
            # Plik > Importuj mapę: the file dialog takes the typed path.
            self.menu(s, 0, 4)
            s.czekaj_na_okno("^Importuj map")
            s.pisz(mapa)
            s.klawisz("Return")

            # The fitted map shows S4's label ("rz.t. 103.70" over "rz.d. 101.05") as the rightmost dark text of
            # the middle street; pan it to the middle of the map and zoom in three steps, which keep the middle.
            s.czekaj_az(lambda: not s.okna("^Importuj map") and ciemne(s.zrzut(), 1150, 450, 1560, 650), 30,
                        "the sample map's labels")
            obraz = s.czekaj_na_spokoj()
            punkty = ciemne(obraz, 1150, 450, 1560, 650)
            prawy = max(x for x, _ in punkty)
            etykieta = [(x, y) for x, y in punkty if x > prawy - 80]
            cx = sum(x for x, _ in etykieta) // len(etykieta)
            cy = sum(y for _, y in etykieta) // len(etykieta)
            srodek = (790, 500)
            s.przeciagnij(cx, cy, srodek[0], srodek[1], przycisk=3)
            for _ in range(3):
                self.menu(s, 5, 0)

            # The label: two lines of dark text of one height, one just under the other, near the middle, right of
            # S3's label on the same street and left of the manhole panel. Its blank after "rz.t."/"rz.d." is the
            # widest gap between the columns with ink.
            obraz = s.czekaj_na_spokoj()
            obraz.zapisz(os.path.join(katalog, "widok.ppm"))
            punkty = ciemne(obraz, 450, 60, 1180, 940)
            wiersze = pasma(y for _, y in punkty)
            pary = [(a, b) for a, b in zip(wiersze, wiersze[1:])
                    if 12 <= a[1] - a[0] <= 60 and abs((b[1] - b[0]) - (a[1] - a[0])) <= 4
                    and b[0] - a[1] < (a[1] - a[0]) // 2]
            self.assertEqual(len(pary), 1, wiersze)
            gora, dol = pary[0]
            punkty = [(x, y) for x, y in punkty if gora[0] <= y <= dol[1]]
            kolumny = pasma(x for x, _ in punkty)
            przerwy = [(b[0] - a[1], a[1], b[0]) for a, b in zip(kolumny, kolumny[1:])]
            _, koniec_liter, poczatek_liczb = max(przerwy)
            lewy = (koniec_liter + poczatek_liczb) // 2
            prawy = kolumny[-1][1] + 12
            margines = 8

            # Wprowadź studnię: the manhole's centre left of its label, then Esc: the reading is on.
            self.menu(s, 3, 0)
            s.kliknij(kolumny[0][0] - 20, gora[1])
            s.klawisz("Escape")
            obraz = s.zrzut()
            x_panelu = kwt_x11.EKRAN[0] - 385 - 20
            przed = len(ciemne(obraz, x_panelu + 259, 60, x_panelu + 377, 120))

            s.przeciagnij(lewy, gora[0] - margines, prawy, dol[1] + margines)
            s.czekaj_az(lambda: len(ciemne(s.zrzut(), x_panelu + 259, 60, x_panelu + 377, 120)) > przed, 30,
                        "the elevations in the manhole panel")
            obraz = s.czekaj_na_spokoj()
            obraz.zapisz(os.path.join(katalog, "panel.ppm"))
            # The panel's first row of edits: "Rz. dna" (STUD_rzD) and "Rz. teren" (STUD_rzT); find it by its ink.
            wiersz = pasma(y for _, y in ciemne(obraz, x_panelu + 259, 60, x_panelu + 377, 120))
            y_pol = wiersz[-1][0] - 6
            rz_d = self.tekst_pola(obraz, x_panelu + 259, y_pol, 58, 22, katalog)
            rz_t = self.tekst_pola(obraz, x_panelu + 319, y_pol, 58, 22, katalog)
            if (rz_d, rz_t) != ("101,05", "103,70"):
                for n in ("widok.ppm", "panel.ppm"):
                    shutil.copy(os.path.join(katalog, n), os.path.join(tempfile.gettempdir(), "kwt-x11-ocr-" + n))
            self.assertEqual((rz_d, rz_t), ("101,05", "103,70"))


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
