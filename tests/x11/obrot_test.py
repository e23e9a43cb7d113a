"""The real program turns an imported map by dragging with the rotation tool: press, moves up, release; the angle
label changes, the map on the screen turns, and the saved project holds the angle. The helpers serve the other
rotation and zoom tests too."""
import os
import shutil
import subprocess
import tempfile
import time
import unittest
import zipfile

import kwt_okno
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


def pasek_kata(s):
    """The status bar's third panel (the map angle) on the screen: (x0, y0, x1, y1)."""
    _, _, szer, wys = s.geometria(s.okno)
    return 850, wys - 22, szer, wys - 2


def kopia_mapy(program, katalog):
    """The sample map shipped beside the program, copied into katalog; returns the copy's path."""
    mapa = os.path.join(katalog, "mapa.dxf")
    shutil.copy(os.path.join(os.path.dirname(program), "Mapy", "Osiedle przykładowe.dxf"), mapa)
    return mapa


def importuj(s, mapa):
    """Plik > Importuj mapę (second item from the end), then the file name in the open dialog; returns once the angle
    label shows and the map is drawn."""
    s.kliknij(20, 10)
    s.klawisz("Up", "Up", "Return")
    s.czekaj_na_okno("^Importuj")
    s.pisz(mapa)
    s.klawisz("Return")
    s.czekaj_az(lambda: not s.okna("^Importuj"), 30, "the open dialog to close")
    pasek = pasek_kata(s)
    s.czekaj_az(lambda: s.zrzut().policz(*pasek, kwt_x11.ciemny) > 20, 30, "the angle label after the import")
    return s.czekaj_na_spokoj()


def przeciagnij_w_gore(s, x, y, ruchy, sledzony):
    """A press, moves up by 4 pixels, a release. After each move it waits until the rectangle `sledzony` of the screen
    (a text that every step changes) has changed, so that no move is merged with the next. The screenshot after the
    last move."""
    s.przesun(x, y)
    s.xdotool("mousedown", 1)
    obraz = s.zrzut()
    for i in range(1, ruchy + 1):
        s.przesun(x, y - 4 * i)
        obraz = s.czekaj_na_zmiane(obraz, sledzony)
    return obraz


def zapisz_jako(s, projekt):
    """Plik > Zapisz projekt jako ... (fourth item); returns once the file is written."""
    s.kliknij(20, 10)
    s.klawisz("Down", "Down", "Down", "Down", "Return")
    s.czekaj_na_okno("^Zapisz projekt")
    s.pisz(projekt)
    s.klawisz("Return")
    s.czekaj_az(lambda: os.path.exists(projekt) and not s.okna("^Zapisz projekt"), 30, "the saved project")


def zapisz(s, projekt):
    """Plik > Zapisz projekt (third item), under its name; returns once the file has been replaced."""
    przed = os.stat(projekt)
    s.kliknij(20, 10)
    s.klawisz("Down", "Down", "Down", "Return")

    def zapisany():
        try:
            po = os.stat(projekt)
        except FileNotFoundError:
            return False
        return (po.st_ino, po.st_mtime_ns) != (przed.st_ino, przed.st_mtime_ns)

    s.czekaj_az(zapisany, 30, "the project saved again")


def tekst(s, x, y, szer, wys, *opcje):
    """What tesseract reads in a rectangle of the screen, enlarged four times."""
    with tempfile.TemporaryDirectory() as t:
        zrzut = os.path.join(t, "ekran.png")
        wycinek = os.path.join(t, "wycinek.png")
        s.zrzut(zrzut)
        subprocess.run(["/usr/bin/convert", zrzut, "-crop", "%dx%d+%d+%d" % (szer, wys, x, y), "+repage", "-scale",
                        "400%", "-colorspace", "Gray", wycinek], check=True)
        # One thread: on a busy machine tesseract's OpenMP threads spin for long on a small picture.
        return subprocess.run(["tesseract", wycinek, "-", "--psm", "7"] + list(opcje), check=True,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                              env=dict(os.environ, OMP_THREAD_LIMIT="1")).stdout.strip()


def tekst_powiekszenia(s):
    """The zoom combo's text read by tesseract (digits only)."""
    return tekst(s, 246, 24, 50, 20, "digits")


def czekaj_na_powiekszenie(s, poczatek, limit=30):
    """Reads the zoom combo until its text starts with poczatek (a busy program shows it late); the last text read,
    whatever it is, once limit seconds have passed."""
    koniec = time.monotonic() + limit
    while True:
        odczyt = tekst_powiekszenia(s)
        if odczyt.startswith(poczatek) or time.monotonic() > koniec:
            return odczyt
        time.sleep(0.2)


class Obrot(unittest.TestCase):
    def test_przeciagniecie_obraca_mape_i_pokazuje_kat(self):
        katalog = tempfile.mkdtemp(prefix="kwt-obrot-")
        try:
            mapa = kopia_mapy(PROGRAM, katalog)
            projekt = os.path.join(katalog, "obrot.kwt")
            with kwt_x11.Sesja(PROGRAM) as s:
                s.uruchom()
                przed = importuj(s, mapa)
                pasek = pasek_kata(s)
                # Widok > Obróć o dowolny kąt (second item from the end).
                s.kliknij(20, 10)
                s.klawisz("Right", "Up", "Up", "Return")
                # A drag upwards over the map: one degree clockwise per move, each move waited for on the angle label.
                ruchy = 12
                x, y = 760, 600
                w_trakcie = przeciagnij_w_gore(s, x, y, ruchy, pasek)
                s.xdotool("mouseup", 1)
                # The release ends the tool: the hint in the first panel, shown during the drag, goes.
                podpowiedz = (0, pasek[1], 550, pasek[3])
                self.assertGreater(w_trakcie.policz(*podpowiedz, kwt_x11.ciemny), 20)
                s.czekaj_az(lambda: s.zrzut().policz(*podpowiedz, kwt_x11.ciemny) == 0, 30, "the hint to go")
                po = s.czekaj_na_spokoj()

                # The map on the screen turned during the drag and stays turned after the release.
                self.assertGreater(rozne(przed, w_trakcie, 100, 150, 1500, 900), 500)
                self.assertGreater(rozne(przed, po, 100, 150, 1500, 900), 500)
                # The angle label in the status bar's third panel went from 0 to the number of moves.
                self.assertRegex(tekst(s, pasek[0], pasek[1], pasek[2] - pasek[0], pasek[3] - pasek[1]),
                                 r"obrotu mapy: *%d" % ruchy)

                # The project's angle is the number of moves.
                zapisz_jako(s, projekt)
                self.assertEqual(katy_w_projekcie(projekt), ("Jest", ruchy))

                # The tool ended at the release: a second drag turns nothing.
                s.przeciagnij(x, y, x, y - 40)
                zapisz(s, projekt)
                self.assertEqual(katy_w_projekcie(projekt), ("Jest", ruchy))

                self.assertEqual(kwt_okno.Okno(s).zakoncz(), 0)
        finally:
            shutil.rmtree(katalog, ignore_errors=True)


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
