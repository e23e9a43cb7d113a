"""The real program starts under X11 behind its splash window, fills the screen and closes after the user confirms;
a start that fails shows its message over the splash and ends with exit status 1; the help on a machine without a
PDF viewer says so."""
import os
import subprocess
import tempfile
import unittest

import kwt_okno
import kwt_x11

PROGRAM = None


AFISZ = (480, 320)


def okna_programu(s):
    """(x, y, width, height) of the program's windows on the screen."""
    return [s.geometria(int(w)) for w in s.xdotool("search", "--onlyvisible", "--pid", s.proces.pid).split()]


def afisz_na_srodku(s):
    x = (kwt_x11.EKRAN[0] - AFISZ[0]) // 2
    y = (kwt_x11.EKRAN[1] - AFISZ[1]) // 2
    return (x, y) + AFISZ in okna_programu(s)


class Start(unittest.TestCase):
    def test_okno_wypelnia_ekran_i_zamyka_sie_po_potwierdzeniu(self):
        with kwt_x11.Sesja(PROGRAM) as s:
            okno = s.uruchom()
            x, y, szer, wys = s.geometria(okno)
            self.assertEqual((szer, wys), kwt_x11.EKRAN)
            # The splash went before the main window showed.
            self.assertFalse(afisz_na_srodku(s), okna_programu(s))
            obraz = s.czekaj_na_obraz(lambda e: e.policz(0, 0, 400, 30, kwt_x11.ciemny) > 20)
            # The menu bar and the status bar hold dark text.
            self.assertGreater(obraz.policz(0, 0, 400, 30, kwt_x11.ciemny), 20)
            # Plik, then the last item (Zakończ); no window manager runs, so the program's own command closes it.
            s.kliknij(20, 10)
            s.klawisz("Up", "Return")
            s.czekaj_az(lambda: [w for w in s.okna("^KWT$") if w != okno], 30, "the close question")
            s.klawisz("Return")
            self.assertEqual(s.zakonczony(30), 0)

    def test_nieudany_start_pokazuje_komunikat_nad_afiszem_i_konczy_sie_statusem_1(self):
        with kwt_x11.Sesja(PROGRAM) as s:
            # A file where the cache folder should be: no work folder can be made.
            with open(os.path.join(s.dom, ".cache"), "w") as f:
                f.write("no folder")
            s.uruchom(czekaj_na="^KWT$")
            okna = okna_programu(s)
            self.assertTrue(afisz_na_srodku(s), okna)
            self.assertEqual(len(okna), 2, "only the splash and the message box")
            self.assertTrue([w for w in s.wyjscie().splitlines()
                             if w.startswith("kwt: message: Nie można utworzyć folderu roboczego programu!")],
                            s.wyjscie())
            s.klawisz("Return")
            self.assertEqual(s.zakonczony(30), 1)

    def test_pomoc_bez_przegladarki_pdf_mowi_ze_nie_ma_czym_jej_otworzyc(self):
        with kwt_x11.Sesja(PROGRAM) as s:
            s.bez_przegladarki_pdf()
            okno = s.uruchom()
            kwt_okno.Okno(s).menu(kwt_okno.POMOC, 0)
            komunikat = s.czekaj_az(lambda: [w for w in s.okna("^KWT$") if w != okno], 30, "the message box")[0]
            # The text as the program wrote it to stderr, compared whole; the line break shows as "\n".
            sciezka = os.path.join(os.path.dirname(os.path.realpath(PROGRAM)), "Pomoc.pdf")
            linia = ("kwt: message: Nie znaleziono programu do otwarcia pliku Pomoc.pdf (zainstaluj przeglądarkę "
                     "plików PDF):\\n" + sciezka.replace("\\", "\\\\"))
            self.assertIn(linia, s.wyjscie().splitlines())
            # On the screen: a box with that message. Tesseract reads its first words, never the path.
            x, y, szer, wys = s.geometria(komunikat)
            with tempfile.TemporaryDirectory() as t:
                zrzut = os.path.join(t, "komunikat.png")
                s.zrzut(zrzut)
                subprocess.run(["/usr/bin/convert", zrzut, "-crop", "%dx%d+%d+%d" % (szer, wys, x, y), "+repage",
                                "-scale", "300%", "-colorspace", "Gray", zrzut], check=True)
                tekst = subprocess.run(["tesseract", zrzut, "-", "--psm", "6"], check=True, stdout=subprocess.PIPE,
                                       stderr=subprocess.DEVNULL, text=True,
                                       env=dict(os.environ, OMP_THREAD_LIMIT="1")).stdout
            self.assertIn("Nieznalezionoprogramu", tekst.replace(" ", ""), tekst)
            s.klawisz("Return")
            s.czekaj_az(lambda: s.okna("^KWT$") == [okno], 30, "the message box to close")
            self.assertEqual(kwt_okno.Okno(s).zakoncz(), 0)


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
