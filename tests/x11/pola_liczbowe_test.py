"""The real program under X11: the manhole panel's elevation edits take Delete and Tab as X11 delivers them (Delete
with the text "\\x7f", Tab with "\\t"); a typed point shows as a decimal comma though the system's locale (LANG=C)
has a decimal point; the saved project holds the edited values."""
import os
import unittest

import kwt_okno
import kwt_x11

PROGRAM = None


def liczba(tekst):
    return float(tekst.strip().replace(",", "."))


def separator_schodzi_pod_cyfry(obraz, x0, y0, x1, y1):
    """In an edit's text of digits and one decimal separator (inside the rectangle), whether the separator, the one
    narrow glyph between the digits, reaches below the digits' baseline: a comma does, a point does not. The text
    cursor, one pixel wide, may stand after the text."""
    ciemne = [(x, y) for y in range(y0, y1) for x in range(x0, x1) if max(obraz.piksel(x, y)) < 128]
    kolumny = sorted({x for x, _ in ciemne})
    znaki = [[kolumny[0]]]
    for x in kolumny[1:]:
        if x == znaki[-1][-1] + 1:
            znaki[-1].append(x)
        else:
            znaki.append([x])
    cyfry = [z for z in znaki if len(z) >= 3]
    separatory = [z for z in znaki if len(z) < 3 and cyfry[0][0] < z[0] < cyfry[-1][0]]
    assert len(separatory) == 1, znaki
    dol = lambda znak: max(y for x, y in ciemne if znak[0] <= x <= znak[-1])
    # Digits end on the baseline; one run into by the cursor ends lower.
    return dol(separatory[0]) > min(dol(z) for z in cyfry)


def pokazany_przecinek(obraz, *prostokat):
    """Whether the edit already shows its digits with a comma (a busy program draws the typed text late)."""
    try:
        return separator_schodzi_pod_cyfry(obraz, *prostokat)
    except (AssertionError, IndexError, ValueError):
        return False


class PolaLiczbowe(unittest.TestCase):
    def test_delete_i_tab_w_rzednych_panelu_studni(self):
        with kwt_x11.Sesja(PROGRAM) as s:
            s.env.update({"LANG": "C", "LC_ALL": "C"})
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
            # Tab goes on to STUD_rzT, where a typed point becomes the decimal comma; a letter is dropped.
            s.klawisz("Tab")
            s.pisz("99.5x")
            pole = (px + 322, py + 53, px + 374, py + 69)
            obraz = s.czekaj_na_obraz(lambda e: pokazany_przecinek(e, *pole))
            self.assertTrue(separator_schodzi_pod_cyfry(obraz, *pole), "a comma")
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
