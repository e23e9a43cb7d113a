"""An order with data left out, through the real program: a project whose manhole S1 has no ground elevation, an
inlet with only a DN and one with only an angle (tests/fixtures/ui/niepelne_dane.kwt, made by
tests/tools/ui/projekt_niepelne_dane.py), all manholes selected, the report exported to PDF after "Tak" to the
question about incomplete data, and the clock page read back with poppler: what was given is printed, what was not
stays empty (no 0,00, no height computed from a missing elevation)."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest

import kwt_okno
import kwt_x11

PROGRAM = None
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures")


class NiepelneDane(unittest.TestCase):
    def test_puste_komorki_w_raporcie(self):
        with tempfile.TemporaryDirectory(prefix="kwt-niepelne-") as folder, kwt_x11.Sesja(PROGRAM) as s:
            projekt = os.path.join(folder, "niepelne_dane.kwt")
            shutil.copy(os.path.join(FIXTURES, "ui", "niepelne_dane.kwt"), projekt)
            pdf = os.path.join(folder, "Raport.pdf")
            s.bez_przegladarki_pdf()
            glowne = s.uruchom()
            okno = kwt_okno.Okno(s)

            okno.otworz_projekt(projekt)
            okno.menu(kwt_okno.NARZEDZIA, 3)  # Zaznacz wszystkie studnie
            okno.menu(kwt_okno.RAPORT, 2)  # Raport dla zaznaczonych studni
            # S1 has no ground elevation: asked first, "Tak" (the default button) makes the report.
            pytanie = s.czekaj_az(lambda: [w for w in s.okna("^KWT$") if w != glowne], 30, "the question")[0]
            s.odczekaj(0.5)
            s.klawisz("Return")
            s.czekaj_az(lambda: pytanie not in s.okna("^KWT$"), 30, "the question to close")
            podglad = s.czekaj_na_okno("^Podgl.* raportu$", 30)
            s.odczekaj(0.5)
            okno.eksportuj_podglad(podglad, pdf)

            tekst = subprocess.run(["pdftotext", "-layout", pdf, "-"], stdout=subprocess.PIPE,
                                   text=True, check=True).stdout
            zegary = tekst.split("\f")[2]  # after the contact and the configuration page
            self.assertIn("STUDNIA S1", zegary)
            # Given: S1's bottom and outlet, the DN-only inlet's 315, the angle-only inlet's 135; S2 whole.
            for t in ("98,25", "315", "135", "121,50", "118,75", "2,75", "119,00", "25,0", "PVC-U lita", "PP"):
                self.assertIn(t, zegary)
            # Not given: no 0,00 anywhere, no negative height or drop, no angle or bottom of the DN-only inlet.
            self.assertIsNone(re.search(r"(?<![\d,])0,00(?!\d)", zegary), zegary)
            self.assertIsNone(re.search(r"-\s*\d", zegary), zegary)
            # S1's manhole row ends with its bottom elevation: the ground and the height cells are empty.
            wiersz = [w for w in zegary.splitlines() if "S1" in w and "Beton" in w and "STUDNIA S1" not in w]
            self.assertEqual(len(wiersz), 1, zegary)
            self.assertRegex(wiersz[0], r"98,25\s*$")
            # The DN-only inlet's row holds its DN alone.
            wlot = [w for w in zegary.splitlines() if re.search(r"\b315\b", w)]
            self.assertEqual(len(wlot), 1, zegary)
            self.assertEqual(re.findall(r"\d+(?:,\d+)?", wlot[0].split("WLOT1", 1)[-1]), ["315"], wlot[0])

            self.assertEqual(okno.zakoncz(), 0)


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
