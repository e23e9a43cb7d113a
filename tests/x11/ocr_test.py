"""Elevation reading on the sample map in the real program: import the map, which fits it to the window, enter a
manhole, switch to the reading with Esc, and drag a rectangle around each manhole's elevation label with the sources
"OCRvec2" and "OCRrast"; both elevations appear in the manhole panel. Values typed into the panel stay through a
drag that cuts a label. Then at 75 % and 200 % three labels on the screen are read again: a value is right or empty.

The view is measured on the screenshot by the map's teal pipes; the labels' places come from the map file; the edits'
texts are read back from screenshots with tesseract."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import kwt_okno
import kwt_x11

PROGRAM = None
MAPA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "Mapy", "Osiedle przykładowe.dxf")
SZEROKOSC_PANELU = 385


def etykiety(plik):
    """The elevation labels of the map file: (ground text, bottom text, left, right, bottom, top) in metres, the
    rectangle holding the program's boxes of both texts (from 0.35 h below a text's insertion point to 1.6 h above)
    and the bar between them."""
    with open(plik, encoding="utf-8") as f:
        linie = [l.strip() for l in f.read().splitlines()]
    encje = []
    for i in range(0, len(linie) - 1, 2):
        if linie[i] == "0":
            encje.append({"typ": linie[i + 1]})
        elif encje:
            encje[-1].setdefault(linie[i], linie[i + 1])
    teksty = [e for e in encje if e["typ"] == "TEXT" and e.get("8") == "RZEDNE"]
    kreski = [e for e in encje if e["typ"] == "LINE" and e.get("8") == "RZEDNE"]
    wynik = []
    for k in kreski:
        x0, x1, y = float(k["10"]), float(k["11"]), float(k["20"])
        nad = [t for t in teksty if float(t["10"]) == x0 and float(t["20"]) > y]
        pod = [t for t in teksty if float(t["10"]) == x0 and float(t["20"]) < y]
        gora = min(nad, key=lambda t: float(t["20"]))
        dol = max(pod, key=lambda t: float(t["20"]))
        h = float(gora["40"])
        wynik.append((gora["1"], dol["1"], x0 - 0.6, x1 + 0.8, float(dol["20"]) - 0.35 * h - 0.5,
                      float(gora["20"]) + 1.6 * h + 0.5))
    return wynik


class OdczytRzednych(unittest.TestCase):
    def tekst_pola(self, obraz, x, y, szer, wys, katalog):
        """The text of an edit box on the screenshot, read by tesseract (a comma may come back as a point)."""
        ppm = os.path.join(katalog, "pole.ppm")
        obraz.zapisz(ppm)
        png = os.path.join(katalog, "pole.png")
        subprocess.run(["/usr/bin/convert", ppm, "-crop", "%dx%d+%d+%d" % (szer, wys, x, y), "+repage", "-resize",
                        "400%", png], check=True)
        wynik = subprocess.run(["tesseract", png, "stdout", "--psm", "7", "-c",
                                "tessedit_char_whitelist=0123456789,."], check=True, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True, env=dict(os.environ, OMP_THREAD_LIMIT="1"))
        return wynik.stdout.strip().replace(".", ",")

    def wybierz_zrodlo(self, s, panel, zrodlo):
        """The combo takes the focus from the edits (the reading then fills both); Home/End pick its items."""
        px, py = panel
        s.kliknij(px + 245 + 66, py + 312)
        s.klawisz("Escape")
        s.klawisz(*({"OCRvec2": ["Home", "Down"], "OCRrast": ["End"]}[zrodlo]))

    def czytaj(self, s, panel, widok, etykieta, zrodlo, katalog, moze_byc_puste=False):
        """Empties the panel's two elevation edits, chooses the source, drags around the label; the texts of
        STUD_rzT and STUD_rzD."""
        px, py = panel
        for x in (px + 259, px + 319):  # STUD_rzD, STUD_rzT
            s.kliknij(x + 29, py + 60)
            s.klawisz("ctrl+a", "BackSpace")
        self.wybierz_zrodlo(s, panel, zrodlo)
        pola = (px + 259, py + 40, px + 377, py + 82)
        puste = len(ciemne(s.zrzut(), *pola))
        _, _, lewy, prawy, dolny, gorny = etykieta
        x0, y0 = widok.piksel(lewy, gorny)
        x1, y1 = widok.piksel(prawy, dolny)
        s.przeciagnij(x0, y0, x1, y1)
        if moze_byc_puste:
            # An unsure reading writes nothing: the values, or a few seconds of calm.
            try:
                s.czekaj_az(lambda: len(ciemne(s.zrzut(), *pola)) > puste + 40, 4, "the elevations in the panel")
            except TimeoutError:
                pass
        else:
            s.czekaj_az(lambda: len(ciemne(s.zrzut(), *pola)) > puste + 40, 30, "the elevations in the panel")
        obraz = s.czekaj_na_spokoj()
        rz_d = self.tekst_pola(obraz, px + 259, py + 50, 58, 22, katalog)
        rz_t = self.tekst_pola(obraz, px + 319, py + 50, 58, 22, katalog)
        if (rz_t, rz_d) != etykieta[:2]:
            obraz.zapisz(os.path.join(tempfile.gettempdir(), "kwt-x11-ocr-%s-%s.ppm" % (etykieta[0], zrodlo)))
        return rz_t, rz_d

    def test_kazdy_opis_mapy_przykladowej_czyta_sie_w_dopasowanym_widoku(self):
        opisy = etykiety(MAPA)
        self.assertEqual(len(opisy), 6)
        with tempfile.TemporaryDirectory() as katalog, kwt_x11.Sesja(PROGRAM) as s:
            s.uruchom()
            o = kwt_okno.Okno(s)
            mapa = os.path.join(katalog, "mapa.dxf")
            shutil.copy(MAPA, mapa)
            o.menu(kwt_okno.PLIK, 4)  # "Importuj mapę": the file dialog takes the typed path
            s.czekaj_na_okno("^Importuj map")
            s.pisz(mapa)
            s.klawisz("Return")
            wczytana = lambda: not s.okna("^Importuj map") and s.zrzut().policz(0, 400, 1150, 600, kwt_okno.rura) > 500
            s.czekaj_az(wczytana, 30, "the imported map")
            widok = kwt_okno.WidokMapyPrzykladowej(s.czekaj_na_spokoj())

            # "Wprowadź studnię", the centre on S1, then Esc: the reading is on and the manhole panel shows.
            o.menu(kwt_okno.NARZEDZIA, 0)
            s.kliknij(*widok.piksel(20.0, 60.0))
            s.klawisz("Escape")
            panel = o.czekaj_na_panel(SZEROKOSC_PANELU)
            granica = panel[0] - 20

            wyniki = {}
            zostaly = []
            for opis in opisy:
                if widok.piksel(opis[3], 0)[0] < granica:
                    for zrodlo in ("OCRvec2", "OCRrast"):
                        wyniki[(opis[0], zrodlo)] = self.czytaj(s, panel, widok, opis, zrodlo, katalog)
                else:
                    zostaly.append(opis)
            # The labels under the panel: the map panned left with the right button, the zoom kept.
            self.assertTrue(zostaly)
            s.przeciagnij(1000, 700, 500, 700, przycisk=3)
            widok = kwt_okno.WidokMapyPrzykladowej(s.czekaj_na_spokoj(), widok.skala, granica)
            for opis in zostaly:
                self.assertLess(widok.piksel(opis[3], 0)[0], granica)
                for zrodlo in ("OCRvec2", "OCRrast"):
                    wyniki[(opis[0], zrodlo)] = self.czytaj(s, panel, widok, opis, zrodlo, katalog)

            oczekiwane = {(opis[0], zrodlo): opis[:2] for opis in opisy for zrodlo in ("OCRvec2", "OCRrast")}
            self.assertEqual(wyniki, oczekiwane)

            # Values typed into the edits, then a hurried drag whose rectangle ends in the middle of a label: the
            # cut label is not read and the typed values stay.
            px, py = panel
            for x, wartosc in ((px + 259, "148,00"), (px + 319, "150,00")):  # STUD_rzD, STUD_rzT
                s.kliknij(x + 29, py + 60)
                s.klawisz("ctrl+a", "BackSpace")
                s.pisz(wartosc)
            _, _, lewy, prawy, dolny, gorny = zostaly[0]
            for zrodlo in ("OCRvec2", "OCRrast"):
                self.wybierz_zrodlo(s, panel, zrodlo)
                s.przeciagnij(*widok.piksel(lewy, gorny), *widok.piksel((lewy + prawy) / 2, dolny))
                s.odczekaj(1.0)
                obraz = s.czekaj_na_spokoj()
                wpisane = (self.tekst_pola(obraz, px + 319, py + 50, 58, 22, katalog),
                           self.tekst_pola(obraz, px + 259, py + 50, 58, 22, katalog))
                self.assertEqual(wpisane, ("150,00", "148,00"), zrodlo)

            # At 75 % and 200 % (typed into the zoom box, which keeps the view's centre) three labels on the screen
            # left of the panel: each value right or empty, never another number.
            for procent in (75, 200):
                s.kliknij(270, 34)
                s.klawisz("ctrl+a")
                s.pisz("%d%%" % procent)
                s.klawisz("Return")
                s.odczekaj(0.5)
                obraz = s.czekaj_na_spokoj()
                # At 75 % the whole map shows (the import fits it at about 165 %) and S1's rim gives the scale;
                # 200 % is 8/3 of it.
                if procent == 75:
                    widok = kwt_okno.WidokMapyPrzykladowej(obraz, None, granica)
                    skala75 = widok.skala
                else:
                    widok = kwt_okno.WidokMapyPrzykladowej(obraz, skala75 * procent / 75.0, granica)
                bledne = []
                przeczytane = 0
                for opis in opisy:
                    if przeczytane >= 6:
                        break
                    x0, y0 = widok.piksel(opis[2], opis[5])
                    x1, y1 = widok.piksel(opis[3], opis[4])
                    if not (20 < x0 and x1 < granica and 80 < y0 and y1 < 950):
                        continue
                    for zrodlo in ("OCRvec2", "OCRrast"):
                        rz_t, rz_d = self.czytaj(s, panel, widok, opis, zrodlo, katalog, True)
                        przeczytane += 1
                        if rz_t not in ("", opis[0]) or rz_d not in ("", opis[1]):
                            bledne.append((procent, zrodlo, opis[:2], (rz_t, rz_d)))
                self.assertGreaterEqual(przeczytane, 2, "labels on the screen at %d %%" % procent)
                print("%d %%: %d readings, wrong %r" % (procent, przeczytane, bledne), file=sys.stderr, flush=True)
                self.assertEqual(bledne, [])


# Bytes below the dark threshold of kwt_x11.ciemny become 1, the others 0.
CIEMNY_BAJT = bytes(1 if b < 96 else 0 for b in range(256))


def ciemne(obraz, x0, y0, x1, y1):
    """The dark pixels of the rectangle [x0, x1) x [y0, y1)."""
    wynik = []
    for y in range(y0, y1):
        wiersz = obraz.dane[(y * obraz.szer + x0) * 3:(y * obraz.szer + x1) * 3].translate(CIEMNY_BAJT)
        for i in range(0, len(wiersz), 3):
            if wiersz[i:i + 3] == b"\x01\x01\x01":
                wynik.append((x0 + i // 3, y))
    return wynik


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
