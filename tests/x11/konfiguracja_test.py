"""A user makes a manhole configuration in the real program: opens the shipped template in the editor, types a new
name (Delete arrives with the text X11 gives it), saves it, and loads it into the project's configuration list."""
import glob
import os
import time
import unittest
import zipfile

import kwt_x11

PROGRAM = None
TURKUS = b"\x00\x80\x80"  # the floating panels' title bars


def panel(obraz, szerokosc):
    """Top-left corner of the visible floating panel whose title bar is szerokosc pixels wide, or None."""
    wiersz = obraz.szer * 3
    wzor = TURKUS * (szerokosc - 40)
    for y in range(obraz.wys):
        linia = obraz.dane[y * wiersz:(y + 1) * wiersz]
        i = linia.find(wzor)
        while i >= 0 and i % 3:
            i = linia.find(wzor, i + 1)
        if i < 0:
            continue
        x = i // 3
        while x > 0 and obraz.piksel(x - 1, y) == (0, 128, 128):
            x -= 1
        koniec = x
        while koniec < obraz.szer and obraz.piksel(koniec, y) == (0, 128, 128):
            koniec += 1
        if abs((koniec - x) - szerokosc) <= 4:
            # The close button breaks the bar's upper rows: the first whole row is found, the top lies above it.
            while y > 0 and obraz.piksel(x, y - 1) == (0, 128, 128):
                y -= 1
            return x, y
    return None


def czekaj_na_plik(wzorzec, limit=10):
    koniec = time.monotonic() + limit
    while time.monotonic() < koniec:
        znalezione = glob.glob(wzorzec, recursive=True)
        if znalezione:
            time.sleep(0.3)
            return znalezione[0]
        time.sleep(0.1)
    return None


class Konfiguracja(unittest.TestCase):
    def menu_konfiguracji(self, s, pozycja):
        # Plik, then two menus to the right: "Konfiguracje Studni".
        s.kliknij(20, 10)
        s.klawisz("Right", "Right", "Home")
        s.klawisz(*(["Down"] * pozycja + ["Return"]))

    def znajdz_panel(self, s, szerokosc):
        for _ in range(20):
            p = panel(s.zrzut(), szerokosc)
            if p:
                return p
            time.sleep(0.2)
        self.fail("no panel %d pixels wide is shown" % szerokosc)

    def test_utworz_zapisz_i_wczytaj_do_projektu(self):
        with kwt_x11.Sesja(PROGRAM) as s:
            s.uruchom()
            folder = os.path.join(s.dom, "Documents", "KWT Konfiguracje Studni")
            self.assertTrue(os.path.exists(os.path.join(folder, "Studnia DN600.stp")))

            # The template opens in the editor.
            self.menu_konfiguracji(s, 0)
            s.czekaj_na_okno("^Wybierz konfiguracj.* studni do edycji")
            s.pisz("Studnia DN600.stp")
            s.klawisz("Return")
            x, y = self.znajdz_panel(s, 620)

            # A new name: typed with a stray first letter that Delete removes.
            s.kliknij(x + 136 + 90, y + 50)
            s.klawisz("ctrl+a")
            s.pisz("XStudnia testowa")
            s.klawisz("Home", "Delete")

            # Saved under its name in the configurations folder.
            s.kliknij(x + 520 + 42, y + 330 + 12)
            s.czekaj_na_okno("^Zapisz konfiguracj.* studni jako")
            s.klawisz("Return")
            zapisany = czekaj_na_plik(os.path.join(folder, "Studnia testowa.stp"))
            self.assertIsNotNone(zapisany, os.listdir(folder))
            with zipfile.ZipFile(zapisany) as z:
                self.assertEqual(z.namelist(), ["Studnia testowa.st"])
                linie = z.read("Studnia testowa.st").decode().split("\r\n")
            self.assertEqual(linie[0], "Studnia testowa")
            self.assertEqual(linie[1], "Raport.fr3")
            self.assertIn("Przelotowa 160x90°", linie)

            # Loaded into the project through its configuration list.
            self.menu_konfiguracji(s, 1)
            lx, ly = self.znajdz_panel(s, 386)
            s.kliknij(lx + 240 + 69, ly + 50 + 13)
            s.czekaj_na_okno("^Wybierz pliki do wczytania$")
            s.pisz("Studnia testowa.stp")
            s.klawisz("Return")
            w_projekcie = czekaj_na_plik(os.path.join(s.dom, ".cache", "**", "TypyStudni", "Studnia testowa.stp"))
            self.assertIsNotNone(w_projekcie)
            with open(w_projekcie, "rb") as a, open(zapisany, "rb") as b:
                self.assertEqual(a.read(), b.read())

            # Closed through the program's own command.
            s.kliknij(20, 10)
            s.klawisz("Up", "Return")
            s.klawisz("Return")
            self.assertEqual(s.zakonczony(10), 0)


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
