"""The help document built into the program folder: a sound PDF (qpdf), its headings in order as text (pdftotext),
no heading, bullet or first line of a paragraph alone at the foot of a page (also in a long made-up document laid out
by the same tool), every screenshot of the guide embedded (pdfimages)."""
import html
import os
import re
import subprocess
import sys
import tempfile
import unittest

PDF = None
NARZEDZIE = None  # kwt_pomoc_pdf, which lays the document out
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

    def test_pomoc_cytuje_komunikaty_programu(self):
        tekst = " ".join(uruchom("pdftotext", "-enc", "UTF-8", PDF, "-").stdout.split())
        for komunikat in ("Plik mapy jest niekompletny: wczytano tylko jego początek.", "Najpierw zapisz studnię!",
                          "Wprowadź studnię", "Czy mimo to utworzyć raport?"):
            self.assertIn(komunikat, tekst)

    def sprawdz_strony(self, zrodlo, pdf):
        """No page ends with a heading, or with the first line of a paragraph or bullet whose rest is on the next
        page; the number of pages."""
        with open(zrodlo, encoding="utf-8") as f:
            tresc = f.read()
        tekst_bloku = lambda b: " ".join(html.unescape(re.sub(r"<[^>]+>", "", b)).split())
        naglowki = {tekst_bloku(n) for n in re.findall(r"<h[1-6][^>]*>(.*?)</h[1-6]>", tresc, re.S)}
        bloki = [tekst_bloku(b) for b in re.findall(r"<(?:p|li)[^>]*>(.*?)</(?:p|li)>", tresc, re.S)]
        self.assertGreaterEqual(len(naglowki), 5)
        strony = int(re.search(r"Pages:\s+(\d+)", uruchom("pdfinfo", pdf).stdout).group(1))
        znalezione = set()
        for strona in range(1, strony + 1):
            tekst = uruchom("pdftotext", "-enc", "UTF-8", "-f", str(strona), "-l", str(strona), pdf, "-").stdout
            # The page number stands last on every page.
            linie = [" ".join(l.split()) for l in tekst.splitlines() if l.strip() and not l.strip().isdigit()]
            znalezione.update(n for n in linie if n in naglowki)
            self.assertTrue(linie, "strona %d jest pusta" % strona)
            self.assertNotIn(linie[-1], naglowki, "nagłówek sam u dołu strony %d" % strona)
            if strona < strony:
                # The last line begins a paragraph or bullet that goes on: that line stands alone.
                sam = [b for b in bloki if b.startswith(linie[-1]) and len(b) > len(linie[-1])]
                self.assertFalse(sam, "pierwszy wiersz akapitu sam u dołu strony %d: %s" % (strona, linie[-1]))
        self.assertEqual(znalezione, naglowki)
        return strony

    def test_zaden_naglowek_ani_pierwszy_wiersz_akapitu_nie_zostaje_sam_u_dolu_strony(self):
        self.sprawdz_strony(os.path.join(ZRODLO, "Pomoc.html"), PDF)

    def test_dlugi_dokument_nie_zostawia_naglowka_ani_pierwszego_wiersza_u_dolu_strony(self):
        if not NARZEDZIE:
            self.skipTest("kwt_pomoc_pdf not given")
        # Sections of 1 to 9 lines, each with a list of 1 to 3 bullets of 1 to 3 lines: over some pages every
        # position of a heading, a paragraph and a bullet near a page's foot comes up. Words are numbered across the
        # document, so a page's last line begins one block only.
        czesci = ["<html><head><title>Próba</title></head><body>"]
        slowa = ("w%d" % n for n in range(100000))
        blok = lambda wierszy: " ".join(next(slowa) for _ in range(12 * wierszy))
        for i in range(1, 61):
            czesci.append("<h2>Rozdział %d</h2>" % i)
            czesci.append("<p>%s</p>" % blok(i % 9 + 1))
            czesci.append("<ul>%s</ul>" % "".join("<li>%s</li>" % blok((i + j) % 3 + 1) for j in range(i % 3 + 1)))
        czesci.append("</body></html>")
        with tempfile.TemporaryDirectory() as katalog:
            zrodlo = os.path.join(katalog, "proba.html")
            with open(zrodlo, "w", encoding="utf-8") as f:
                f.write("\n".join(czesci))
            pdf = os.path.join(katalog, "proba.pdf")
            wynik = uruchom(NARZEDZIE, zrodlo, pdf)
            self.assertEqual(wynik.returncode, 0, wynik.stdout)
            self.assertGreaterEqual(self.sprawdz_strony(zrodlo, pdf), 5)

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
    if len(sys.argv) > 1:
        NARZEDZIE = sys.argv.pop(1)
    unittest.main()
