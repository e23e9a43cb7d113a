"""Configuration names in the real program under X11: a file whose name is not the configuration's own is refused at
"Wczytaj konfiguracje" and in the editor, one that differs only in case is taken and found again by its manhole; in
the selected-manholes panel a typed listed name is that name, never completed into a longer one, and a name that is
not listed changes nothing."""
import glob
import os
import time
import unittest
import zipfile

import kwt_okno
import kwt_x11
from konfiguracja_test import panel

PROGRAM = None
ODMOWA = "Plik deflate.stp zawiera konfigurację Test: nazwa pliku musi być taka sama jak nazwa konfiguracji."


def konfiguracja(folder, plik, czlon, nazwa):
    """A configuration file: its file name, its one member's name and the member's first line as given."""
    with zipfile.ZipFile(os.path.join(folder, plik), "w") as z:
        z.writestr(czlon, (nazwa + "\r\nRaport.fr3\r\nEndControls\r\n0\r\n").encode())


class NazwyKonfiguracji(unittest.TestCase):
    def okna_kwt(self, s, ile, limit=30):
        """Waits until ile windows are named "KWT" (the main window, and a message box above it)."""
        s.czekaj_az(lambda: len(s.okna("^KWT$")) == ile, limit, "%d windows named KWT" % ile)

    def komunikat(self, s, tekst):
        """A message box comes up, the last one the program logged, with this text; Return closes it."""
        self.okna_kwt(s, 2)
        linie = [w for w in s.wyjscie().splitlines() if w.startswith("kwt: ")]
        self.assertTrue(linie and linie[-1].endswith(": " + tekst), linie[-1:])
        s.klawisz("Return")
        self.okna_kwt(s, 1)

    def bez_komunikatu(self, s):
        s.odczekaj(1.5)
        self.assertEqual(len(s.okna("^KWT$")), 1, "a message box came up")

    def w_projekcie(self, s):
        return sorted(os.path.basename(p) for p in glob.glob(os.path.join(s.dom, ".cache", "**", "TypyStudni", "*"),
                                                             recursive=True))

    def test_plik_o_cudzej_nazwie_odrzucony_a_wielkosc_liter_bez_znaczenia(self):
        with kwt_x11.Sesja(PROGRAM) as s:
            s.uruchom()
            o = kwt_okno.Okno(s)
            folder = os.path.join(s.dom, "Documents", "KWT Konfiguracje Studni")
            konfiguracja(folder, "deflate.stp", "deflate.st", "Test")
            konfiguracja(folder, "Duza.STP", "DUZA.st", "DUZA")

            # Both chosen at once: one message for the one refused, the other loaded.
            o.menu(kwt_okno.KONFIGURACJE, 1)
            lx, ly = None, None
            koniec = time.monotonic() + 30
            while time.monotonic() < koniec:
                p = panel(s.zrzut(), 386)
                if p:
                    lx, ly = p
                    break
                s.odczekaj(0.2)
            self.assertIsNotNone(lx, "the configuration list did not show")
            s.kliknij(lx + 240 + 69, ly + 50 + 13)  # "Wczytaj konfiguracje"
            s.czekaj_na_okno("^Wybierz pliki do wczytania$")
            s.pisz('"deflate.stp" "Duza.STP"')
            s.klawisz("Return")
            self.komunikat(s, ODMOWA)
            self.assertIn("Duza.STP", self.w_projekcie(s))
            self.assertNotIn("deflate.stp", self.w_projekcie(s))
            s.kliknij(lx + 240 + 69, ly + 179 + 13)  # the list's "Zapisz" hides it

            # The editor refuses it too and does not show.
            o.menu(kwt_okno.KONFIGURACJE, 0)
            s.czekaj_na_okno("^Wybierz konfiguracj.* studni do edycji")
            s.pisz("deflate.stp")
            s.klawisz("Return")
            self.komunikat(s, ODMOWA)
            self.assertIsNone(panel(s.zrzut(), 620), "the editor showed the refused file")

            # S1 saved with "Duza" carries the name inside, "DUZA"; picked again with "Parametry studni" its panel
            # finds the configuration, so a new label is saved without a word.
            o.menu(kwt_okno.NARZEDZIA, 0)  # "Wprowadź studnię"
            o.wprowadz_studnie(500, 450, "S1", 0)  # "Duza", the list's first
            self.bez_komunikatu(s)
            o.menu(kwt_okno.NARZEDZIA, 1)  # "Parametry studni"
            s.przesun(500, 450)
            s.kliknij(500, 450)
            px, py = o.czekaj_na_panel(385)
            s.kliknij(px + 95, py + 60)  # STUD_ozn
            s.klawisz("ctrl+a")
            s.pisz("S2")
            s.kliknij(px + 143, py + 340)  # "Zapisz"
            self.bez_komunikatu(s)
            linie = o.zapisz_projekt(os.path.join(s.dom, "projekt.kwt"))
            self.assertIn("S2", linie)
            self.assertNotIn("S1", linie)
            self.assertEqual(linie.count("DUZA"), 2)  # typ and Konfiguracja

            self.assertEqual(o.zakoncz(), 0)

    def test_wpisana_nazwa_z_listy_jest_ta_nazwa(self):
        with kwt_x11.Sesja(PROGRAM) as s:
            s.uruchom()
            o = kwt_okno.Okno(s)
            o.menu(kwt_okno.NARZEDZIA, 0)  # "Wprowadź studnię"
            for ozn, x, y in (("S1", 400, 400), ("S2", 600, 420)):
                o.wprowadz_studnie(x, y, ozn, 0)  # "Studnia DN600 SN8" (the list is sorted by file name)
            o.menu(kwt_okno.NARZEDZIA, 3)  # "Zaznacz wszystkie studnie"
            px, py = o.czekaj_na_panel(295)

            # "Studnia DN600" typed key by key, then "Zmień": the listed name, not the longer one.
            s.kliknij(px + 150, py + 50)
            s.klawisz("ctrl+a")
            s.pisz("Studnia DN600")
            s.kliknij(px + 40, py + 92)
            self.bez_komunikatu(s)

            # A name that is not listed: a message, and nothing changes.
            s.kliknij(px + 150, py + 50)
            s.klawisz("ctrl+a")
            s.pisz("Nieznana")
            s.kliknij(px + 40, py + 92)
            self.komunikat(s, "Nie znaleziono wybranej konfiguracji studni, wczytaj ponownie konfiguracje studni.")

            s.kliknij(px + 252, py + 92)  # "Zamknij"
            linie = o.zapisz_projekt(os.path.join(s.dom, "projekt.kwt"))
            self.assertEqual(linie.count("Studnia DN600"), 4)  # typ and Konfiguracja of both
            self.assertNotIn("Studnia DN600 SN8", linie)
            self.assertNotIn("Nieznana", linie)

            self.assertEqual(o.zakoncz(), 0)


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
