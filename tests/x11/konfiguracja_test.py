"""A user makes a manhole configuration in the real program: opens the shipped template in the editor, types a new
name (Delete arrives with the text X11 gives it), saves it, loads it into the project's configuration list, gives it to
a manhole with a prefabricated channel base, edits the contact data, and finds all of it again after the project is
saved and opened."""
import glob
import os
import re
import time
import unittest
import zipfile

import kwt_okno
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


def czlony(archiwum):
    """The members of a ZIP archive by name, with their bytes."""
    with zipfile.ZipFile(archiwum) as z:
        return {n: z.read(n) for n in z.namelist()}


class Konfiguracja(unittest.TestCase):
    def znajdz_panel(self, s, szerokosc):
        koniec = time.monotonic() + 30
        while time.monotonic() < koniec:
            p = panel(s.zrzut(), szerokosc)
            if p:
                return p
            time.sleep(0.2)
        self.fail("no panel %d pixels wide is shown" % szerokosc)

    def czekaj_na_okna(self, s, nazwa, ile, limit=30):
        koniec = time.monotonic() + limit
        while time.monotonic() < koniec:
            if len(s.okna(nazwa)) == ile:
                return
            time.sleep(0.1)
        self.fail("%d windows named %s expected, %d shown" % (ile, nazwa, len(s.okna(nazwa))))

    def zapisz_projekt_jako(self, s, o, plik):
        o.menu(kwt_okno.PLIK, 3)  # "Zapisz projekt jako ..."
        s.czekaj_na_okno("^Zapisz projekt jako")
        s.klawisz("ctrl+a")
        s.pisz(os.path.basename(plik))  # the dialog starts in the home folder
        s.klawisz("Return")
        self.assertIsNotNone(czekaj_na_plik(plik), plik)
        self.czekaj_na_okna(s, "^KWT - " + re.escape(plik) + "$", 1)

    def test_konfiguracja_od_edytora_do_projektu_i_z_powrotem(self):
        """Made in the editor, loaded into the project, given to a manhole with a prefabricated base; the contact data
        edited; all of it found again after the project is saved, replaced by a new one and opened."""
        with kwt_x11.Sesja(PROGRAM) as s:
            s.uruchom()
            o = kwt_okno.Okno(s)
            folder = os.path.join(s.dom, "Documents", "KWT Konfiguracje Studni")
            self.assertTrue(os.path.exists(os.path.join(folder, "Studnia DN600.stp")))

            # The template opens in the editor.
            o.menu(kwt_okno.KONFIGURACJE, 0)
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

            # Saved again over itself: one question, the program's own, and Yes writes the file.
            os.utime(zapisany, (0, 0))
            s.kliknij(x + 520 + 42, y + 330 + 12)
            s.czekaj_na_okno("^Zapisz konfiguracj.* studni jako")
            s.klawisz("Return")
            self.czekaj_na_okna(s, "^KWT$", 2)
            self.assertEqual(s.okna("^Zapisz konfiguracj.* studni jako"), [])
            s.klawisz("Return")
            self.czekaj_na_okna(s, "^KWT$", 1)
            self.assertGreater(os.path.getmtime(zapisany), 0)
            s.kliknij(x + 520 + 42, y + 386 + 12)  # "Zamknij"

            # Loaded into the project through its configuration list.
            o.menu(kwt_okno.KONFIGURACJE, 1)
            lx, ly = self.znajdz_panel(s, 386)
            s.kliknij(lx + 240 + 69, ly + 50 + 13)
            s.czekaj_na_okno("^Wybierz pliki do wczytania$")
            s.pisz("Studnia testowa.stp")
            s.klawisz("Return")
            w_projekcie = czekaj_na_plik(os.path.join(s.dom, ".cache", "**", "TypyStudni", "Studnia testowa.stp"))
            self.assertIsNotNone(w_projekcie)
            with open(w_projekcie, "rb") as a, open(zapisany, "rb") as b:
                self.assertEqual(a.read(), b.read())
            s.kliknij(lx + 240 + 69, ly + 179 + 13)  # the list's "Zapisz" hides it

            # A manhole entered on the map and given the configuration with a prefabricated base; the elevations
            # typed with the keys X11 sends (a refused letter, Delete, BackSpace, Tab).
            o.menu(kwt_okno.NARZEDZIA, 0)  # "Wprowadź studnię"
            s.kliknij(500, 450)
            px, py = o.czekaj_na_panel(385)
            s.kliknij(px + 95, py + 60)  # STUD_ozn
            s.pisz("S1")
            s.klawisz("Tab", "Home", "Down", "Down")  # "Studnia testowa", the list's third
            s.klawisz("Tab")  # STUD_rzD
            s.pisz("9101.5a")
            s.klawisz("Home", "Delete", "Tab")  # STUD_rzT
            s.pisz("103,47")
            s.klawisz("BackSpace", "Tab")
            s.klawisz("Down", "Tab")  # the channel kind "prefabrykowana", then its bases
            s.klawisz("End", "Up")  # "Zbiorcza 315x90°x270°"
            s.kliknij(px + 143, py + 340)  # "Zapisz"

            # The contact data edited; "Zamknij" writes them.
            o.menu(kwt_okno.RAPORT, 0)
            kx, ky = self.znajdz_panel(s, 560)
            s.kliknij(kx + 108 + 100, ky + 99 + 10)  # ZAMAWIAJĄCY
            s.klawisz("ctrl+a")
            s.pisz("Firma Zuraw")
            s.kliknij(kx + 460 + 43, ky + 258 + 13)
            kontakty = os.path.join(s.dom, ".local", "share", "**", "Raporty", "Kontakty.stp")
            kontakty = czekaj_na_plik(kontakty)
            self.assertIsNotNone(kontakty)
            with open(kontakty, "rb") as f:
                self.assertIn(b"\r\nFirma Zuraw\r\n", f.read())

            projekt = os.path.join(s.dom, "Osiedle.kwt")
            self.zapisz_projekt_jako(s, o, projekt)
            with zipfile.ZipFile(projekt) as z:
                self.assertEqual(sorted(z.namelist()), ["Kontakty.stp", "Osiedle.kw", "Studnia DN600 SN8.stp",
                                                        "Studnia DN600.stp", "Studnia testowa.stp"])
                czlon = z.read("Osiedle.kw")
                kontakty_projektu = z.read("Kontakty.stp")
                with open(zapisany, "rb") as f:
                    self.assertEqual(z.read("Studnia testowa.stp"), f.read())
            linie = czlon.decode().split("\r\n")
            # The manhole: its elevations as typed, the base, and the rows the base gave (WLOT3 at 270 degrees,
            # without an elevation: the outlet has none to raise by the rise of 25 mm).
            for tekst in ("S1", "Studnia testowa", "Zbiorcza 315x90°x270°", " 1.0150000000000000E+002",
                          " 1.0340000000000001E+002"):
                self.assertIn(tekst, linie)
            wiersze = [i for i, tekst in enumerate(linie) if tekst == "zgodnie z typem studni"]
            self.assertEqual(len(wiersze), 4)  # WYLOT, WLOT1, WLOT2, WLOT3
            self.assertEqual(linie[wiersze[3] + 1:wiersze[3] + 4], [" 3.1500000000000000E+002",
                                                                   " 0.0000000000000000E+000",
                                                                   " 2.7000000000000000E+002"])
            self.assertIn(b"\r\nFirma Zuraw\r\n", kontakty_projektu)

            # A new project; the contact data cleared and the configuration removed from the list meanwhile.
            o.menu(kwt_okno.PLIK, 0)
            o.menu(kwt_okno.RAPORT, 0)
            kx, ky = self.znajdz_panel(s, 560)
            s.kliknij(kx + 365 + 43, ky + 258 + 13)  # "Wyczyść"
            s.kliknij(kx + 460 + 43, ky + 258 + 13)
            with open(kontakty, "rb") as f:
                self.assertNotIn(b"Firma Zuraw", f.read())
            o.menu(kwt_okno.KONFIGURACJE, 1)
            lx, ly = self.znajdz_panel(s, 386)
            s.kliknij(lx + 60, ly + 60)
            s.klawisz("End")
            s.kliknij(lx + 240 + 69, ly + 82 + 13)  # "Usuń wybrane konfiguracje"
            self.assertFalse(os.path.exists(w_projekcie))
            s.kliknij(lx + 240 + 69, ly + 179 + 13)

            # Opened: the configuration, the manhole with its base and the contact data are back; saved again, the
            # project holds the very same members.
            o.menu(kwt_okno.PLIK, 1)
            s.czekaj_na_okno("^Otw.*rz projekt$")
            s.klawisz("ctrl+a")
            s.pisz(os.path.basename(projekt))
            s.klawisz("Return")
            self.czekaj_na_okna(s, "^KWT - " + re.escape(projekt) + "$", 1)
            with open(w_projekcie, "rb") as a, open(zapisany, "rb") as b:
                self.assertEqual(a.read(), b.read())
            with open(kontakty, "rb") as f:
                self.assertEqual(f.read(), kontakty_projektu)
            przed = czlony(projekt)
            os.remove(projekt)
            o.menu(kwt_okno.PLIK, 2)  # "Zapisz projekt"
            self.assertIsNotNone(czekaj_na_plik(projekt))
            self.assertEqual(czlony(projekt), przed)

            self.assertEqual(o.zakoncz(), 0)


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
