"""The help document built into the program folder: a sound PDF (qpdf), its headings in order as text (pdftotext),
every screenshot of the guide embedded (pdfimages)."""
import os
import re
import subprocess
import sys
import unittest

PDF = None
ZRODLO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "pomoc")

NAGLOWKI = ["Obsługa programu KWT", "1. Okno programu", "2. Import mapy", "3. Wprowadzanie studni",
            "4. Odczyt rzędnych", "5. Zaznaczanie studni", "6. Konfiguracje studni", "7. Dane kontaktowe i raport",
            "8. Projekty", "9. O programie"]


def uruchom(*polecenie):
    return subprocess.run(polecenie, check=False, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


class Pomoc(unittest.TestCase):
    def test_qpdf_uznaje_plik_za_poprawny(self):
        wynik = uruchom("qpdf", "--check", PDF)
        self.assertEqual(wynik.returncode, 0, wynik.stdout)
        self.assertIn("No syntax or stream encoding errors", wynik.stdout)

    def test_naglowki_w_kolejnosci_i_tytul(self):
        tekst = uruchom("pdftotext", "-enc", "UTF-8", PDF, "-").stdout
        linie = [l.strip() for l in tekst.splitlines()]
        pozycje = [linie.index(n) if n in linie else -1 for n in NAGLOWKI]
        self.assertNotIn(-1, pozycje, [n for n, p in zip(NAGLOWKI, pozycje) if p < 0])
        self.assertEqual(pozycje, sorted(pozycje))
        info = uruchom("pdfinfo", PDF).stdout
        self.assertRegex(info, r"Title:\s+Obsługa programu KWT")
        self.assertGreaterEqual(int(re.search(r"Pages:\s+(\d+)", info).group(1)), 3)

    def test_wszystkie_zrzuty_sa_w_dokumencie(self):
        with open(os.path.join(ZRODLO, "Pomoc.html"), encoding="utf-8") as f:
            obrazki = re.findall(r'<img src="([^"]+)"', f.read())
        self.assertGreaterEqual(len(obrazki), 5)
        for o in obrazki:
            self.assertTrue(os.path.isfile(os.path.join(ZRODLO, o)), o)
        lista = uruchom("pdfimages", "-list", PDF).stdout.splitlines()[2:]
        self.assertEqual(len([l for l in lista if l.split()[2] == "image"]), len(obrazki))


if __name__ == "__main__":
    PDF = sys.argv.pop(1)
    unittest.main()
