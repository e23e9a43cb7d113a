"""The real program turns an imported map by dragging with the rotation tool: press, moves up, release; the angle
label changes, the map on the screen turns, and the saved project holds the angle. The helpers serve the other
rotation and zoom tests too."""
import os
import shutil
import subprocess
import tempfile
import unittest
import zipfile

import kwt_x11

PROGRAM = None


def katy_w_projekcie(sciezka):
    """The map angle line of the project's text member (the line after "Podklad" and "Jest"/"Brak")."""
    with zipfile.ZipFile(sciezka) as z:
        for nazwa in z.namelist():
            linie = z.read(nazwa).decode("utf-8", errors="replace").splitlines()
            if linie and linie[0].startswith("KWT-NV"):
                i = linie.index("Podklad")
                return linie[i + 1], int(linie[i + 2])
    raise AssertionError("no project member in " + sciezka)


def rozne(a, b, x0, y0, x1, y1):
    """How many pixels of the rectangle differ between two screenshots."""
    n = 0
    for y in range(y0, y1, 3):
        for x in range(x0, x1, 3):
            if a.piksel(x, y) != b.piksel(x, y):
                n += 1
    return n


def importuj(s, mapa):
    """Plik > Importuj mapę (second item from the end), then the file name in the open dialog."""
    s.kliknij(20, 10)
    s.klawisz("Up", "Up", "Return")
    s.czekaj_na_okno("^Importuj")
    s.pisz(mapa)
    s.klawisz("Return")
    s.odczekaj(1.5)


def przeciagnij_w_gore(s, x, y, ruchy):
    """A press, moves up by 4 pixels with time for each to be handled, a release."""
    s.przesun(x, y)
    s.xdotool("mousedown", 1)
    s.odczekaj(0.2)
    for i in range(1, ruchy + 1):
        s.przesun(x, y - 4 * i)
        s.odczekaj(0.15)
    s.xdotool("mouseup", 1)
    s.odczekaj(0.5)


def zapisz_jako(s, projekt):
    """Plik > Zapisz projekt jako ... (fourth item)."""
    s.kliknij(20, 10)
    s.klawisz("Down", "Down", "Down", "Down", "Return")
    s.czekaj_na_okno("^Zapisz projekt")
    s.pisz(projekt)
    s.klawisz("Return")
    s.odczekaj(1.5)


def tekst_powiekszenia(s):
    """The zoom combo's text read by tesseract from a screenshot (digits only)."""
    with tempfile.TemporaryDirectory() as t:
        zrzut = os.path.join(t, "ekran.png")
        wycinek = os.path.join(t, "combo.png")
        s.zrzut(zrzut)
        subprocess.run(["/usr/bin/convert", zrzut, "-crop", "50x20+246+24", "+repage", "-scale", "400%",
                        "-colorspace", "Gray", wycinek], check=True)
        return subprocess.run(["tesseract", wycinek, "-", "--psm", "7", "digits"], check=True,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout.strip()


class Obrot(unittest.TestCase):
    def test_przeciagniecie_obraca_mape_i_pokazuje_kat(self):
        katalog = tempfile.mkdtemp(prefix="kwt-obrot-")
        try:
            mapa = os.path.join(katalog, "mapa.dxf")
            shutil.copy(os.path.join(os.path.dirname(PROGRAM), "Mapy", "Osiedle przykładowe.dxf"), mapa)
            projekt = os.path.join(katalog, "obrot.kwt")
            with kwt_x11.Sesja(PROGRAM) as s:
                okno = s.uruchom()
                importuj(s, mapa)
                przed = s.zrzut()
                # Widok > Obróć o dowolny kąt (second item from the end).
                s.kliknij(20, 10)
                s.klawisz("Right", "Up", "Up", "Return")
                # A drag upwards over the map: one degree clockwise per move.
                ruchy = 12
                x, y = 760, 600
                s.przesun(x, y)
                s.xdotool("mousedown", 1)
                s.odczekaj(0.2)
                for i in range(1, ruchy + 1):
                    s.przesun(x, y - 4 * i)
                    s.odczekaj(0.15)
                w_trakcie = s.zrzut()
                s.xdotool("mouseup", 1)
                s.odczekaj(0.5)
                po = s.zrzut()

                # The map on the screen turned during the drag and stays turned after the release.
                self.assertGreater(rozne(przed, w_trakcie, 100, 150, 1500, 900), 500)
                self.assertGreater(rozne(przed, po, 100, 150, 1500, 900), 500)
                # The angle label in the status bar's third panel ("Kąt obrotu mapy: 0°" after the import) changed.
                _, _, szer, wys = s.geometria(okno)
                pasek = (850, wys - 22, szer, wys - 2)
                self.assertGreater(po.policz(*pasek, kwt_x11.ciemny), 20)
                self.assertGreater(rozne(przed, po, *pasek), 5)

                # The project's angle is the number of moves.
                zapisz_jako(s, projekt)
                self.assertTrue(os.path.exists(projekt), "the project was not saved")
                self.assertEqual(katy_w_projekcie(projekt), ("Jest", ruchy))

                # The tool ended at the release: a second drag turns nothing.
                s.przeciagnij(x, y, x, y - 40)
                s.kliknij(20, 10)
                s.klawisz("Down", "Down", "Down", "Return")  # Zapisz projekt, under its name
                s.odczekaj(1.5)
                self.assertEqual(katy_w_projekcie(projekt), ("Jest", ruchy))

                s.kliknij(20, 10)
                s.klawisz("Up", "Return")
                s.klawisz("Return")
                self.assertEqual(s.zakonczony(10), 0)
        finally:
            shutil.rmtree(katalog, ignore_errors=True)


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
