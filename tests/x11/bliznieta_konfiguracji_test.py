"""Configurations whose names differ only in case, in the real program: a project holding Beton.stp ("WARIANT MAŁY")
and BETON.stp ("WARIANT DUŻY") is opened, all its manholes are selected and their report is exported to PDF from the
preview; poppler reads it back: each configuration has its own page listing its own manholes, and each list ends
with its last label."""
import os
import shutil
import subprocess
import tempfile
import unittest

import kwt_okno
import kwt_x11

PROGRAM = None
PROJEKT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "x11", "bliznieta.kwt")


class BliznietaKonfiguracji(unittest.TestCase):
    def test_kazda_konfiguracja_ma_swoja_strone(self):
        with tempfile.TemporaryDirectory(prefix="kwt bliznieta ") as folder, kwt_x11.Sesja(PROGRAM) as s:
            projekt = os.path.join(folder, "Bliznieta.kwt")
            shutil.copy(PROJEKT, projekt)
            pdf = os.path.join(folder, "Raport.pdf")
            s.bez_przegladarki_pdf()
            okno = s.uruchom()
            kwt = kwt_okno.Okno(s)

            kwt.otworz_projekt(projekt)
            self.assertEqual(s.okna("^KWT"), [okno], "a message came up at opening")
            kwt.menu(kwt_okno.NARZEDZIA, 3)  # Zaznacz wszystkie studnie
            kwt.menu(kwt_okno.RAPORT, 2)  # Raport dla zaznaczonych studni
            podglad = s.czekaj_na_okno("^Podgl.* raportu$", 30)
            s.odczekaj(0.5)
            kwt.eksportuj_podglad(podglad, pdf)

            tekst = subprocess.run(["pdftotext", "-layout", pdf, "-"], stdout=subprocess.PIPE, text=True,
                                   check=True).stdout
            strony = tekst.split("\f")
            if strony and not strony[-1].strip():
                strony.pop()
            # The contact page, one page for each configuration, two clock pages for five manholes.
            self.assertEqual(len(strony), 5, tekst)
            maly = [p for p in strony if "WARIANT MAŁY" in p]
            duzy = [p for p in strony if "WARIANT DUŻY" in p]
            self.assertEqual(len(maly), 1, tekst)
            self.assertEqual(len(duzy), 1, tekst)
            self.assertIn("S1, S4, S5", maly[0])
            self.assertNotIn("S2", maly[0])
            self.assertIn("S2, S3", duzy[0])
            self.assertNotIn("S1", duzy[0])
            self.assertNotIn("S5,", tekst)
            self.assertNotIn("S3,", tekst)

            self.assertEqual(kwt_okno.Okno(s).zakoncz(), 0)


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
