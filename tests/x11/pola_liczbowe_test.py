"""The real program under X11: the manhole panel's elevation edits take Delete and Tab as X11 delivers them (Delete
with the text "\\x7f", Tab with "\\t"); the saved project holds the edited values."""
import os
import unittest

import kwt_okno
import kwt_x11

PROGRAM = None


def liczba(tekst):
    return float(tekst.strip().replace(",", "."))


class PolaLiczbowe(unittest.TestCase):
    def test_delete_i_tab_w_rzednych_panelu_studni(self):
        with kwt_x11.Sesja(PROGRAM) as s:
            s.uruchom()
            o = kwt_okno.Okno(s)
            o.menu(kwt_okno.NARZEDZIA, 0)  # "Wprowadź studnię"
            s.kliknij(500, 450)
            px, py = o.czekaj_na_panel(385)
            s.kliknij(px + 95, py + 60)  # STUD_ozn
            s.pisz("S1")
            s.klawisz("Tab", "Home", "Down")  # EdycStud_CBTypStud1: the second configuration
            # STUD_rzD: "123", two to the left, forward delete takes the "2".
            s.kliknij(px + 288, py + 60)
            s.pisz("123")
            s.klawisz("Left", "Left", "Delete")
            # Tab goes on to STUD_rzT, which takes a point as the decimal separator; a letter is dropped.
            s.klawisz("Tab")
            s.pisz("99.5x")
            # Back with shift+Tab; End, then BackSpace and Delete at the end of the text.
            s.klawisz("shift+Tab", "End", "BackSpace", "Delete")
            s.pisz("4")
            s.kliknij(px + 143, py + 340)  # "Zapisz"

            linie = o.zapisz_projekt(os.path.join(s.dom, "pola.kwt"))
            # The manhole record: ..., rzT, rzD, ozn.
            i = linie.index("S1")
            self.assertEqual(liczba(linie[i - 1]), 14.0, "Rz. dna")
            self.assertEqual(liczba(linie[i - 2]), 99.5, "Rz. teren")
            self.assertEqual(o.zakoncz(), 0)


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
