"""kwt_okno.py: the main window's commands as a user reaches them under X11: menu items by keyboard, the floating
panels found by their teal title bars, manhole entry through the parameters panel.

The window fills the screen at (0, 0); panels are Qt children, so they are clicked at the positions the layout gives.
"""
import os
import time
import zipfile

import kwt_x11

# Menus by their place in the menu bar, items by their place in the menu (from 0).
PLIK, WIDOK, KONFIGURACJE, NARZEDZIA, RAPORT, POWIEKSZENIE, POMOC = range(7)


def turkus(p):
    return p[0] < 40 and 100 <= p[1] <= 150 and 100 <= p[2] <= 150


def pomaranczowy(p):
    return p[0] > 230 and 100 <= p[1] <= 150 and p[2] < 40


def purpurowy(p):
    return p[0] > 230 and p[1] < 40 and p[2] > 230


def czerwony(p):
    return p[0] > 200 and p[1] < 70 and p[2] < 70


def najedz_az_czerwone(s, x, y, limit=30):
    """The pointer brought onto (x, y) from nearby, as a hand moves it; returns once the map element under it is
    drawn red (recognised)."""
    s.przesun(x + 12, y + 9)
    s.przesun(x, y)
    s.czekaj_az(lambda: s.zrzut().policz(x - 8, y - 8, x + 9, y + 9, czerwony) > 3, limit, "red under the cursor")


class Okno:
    def __init__(self, sesja):
        self.s = sesja
        self.szer, self.wys = sesja.ekran

    def menu(self, menu, pozycja):
        """Runs an item of the main menu: the first menu is opened by a click, the others by arrow keys."""
        self.s.kliknij(20, 10)
        if menu == 0:
            self.s.klawisz(*(["Down"] * (pozycja + 1)))
        else:
            # Moving to another menu highlights its first item.
            self.s.klawisz(*(["Right"] * menu))
            if pozycja:
                self.s.klawisz(*(["Down"] * pozycja))
        self.s.klawisz("Return")

    def importuj_mape(self, mapa, limit):
        """Plik, "Importuj mapę" (above the separator and "Zakończ"), the file typed in; True once the file dialog
        has closed within limit seconds."""
        self.s.kliknij(20, 10)
        self.s.klawisz("Up", "Up", "Return")
        self.s.czekaj_na_okno("^Importuj map")
        self.s.odczekaj(0.5)
        self.s.pisz(mapa)
        koniec = time.monotonic() + limit
        while self.s.okna("^Importuj map") and time.monotonic() < koniec:
            # The file-name completer may take a Return for itself.
            self.s.xdotool("key", "--clearmodifiers", "Return")
            zamkniete = time.monotonic() + 1.0
            while self.s.okna("^Importuj map") and time.monotonic() < zamkniete:
                time.sleep(0.05)
        return not self.s.okna("^Importuj map")

    def zakoncz(self):
        """"Zakończ" (the last item of "Plik") and Yes to the close question; the program's exit status."""
        self.s.kliknij(20, 10)
        self.s.klawisz("Up", "Return")
        self.s.czekaj_na_okno("^KWT$")
        self.s.klawisz("Return")
        return self.s.zakonczony(30)

    def zapisz_projekt(self, plik):
        """"Zapisz projekt" under the name plik; the lines of the saved project's text member."""
        self.menu(PLIK, 2)
        self.s.czekaj_na_okno("Zapisz projekt")
        self.s.klawisz("ctrl+a")
        self.s.pisz(plik)
        self.s.klawisz("Return")
        # The archive is written beside and renamed into place: once it is there, it is whole.
        koniec = time.monotonic() + 30
        while not os.path.exists(plik) and time.monotonic() < koniec:
            time.sleep(0.1)
        with zipfile.ZipFile(plik) as z:
            nazwa = [n for n in z.namelist() if not n.lower().endswith(".stp")][0]
            return z.read(nazwa).decode("utf-8").split("\r\n")

    def otworz_projekt(self, plik):
        """"Otwórz projekt ..." with the file typed in; waits a moment for the project to load."""
        self.menu(PLIK, 1)
        wpisz_w_okno_pliku(self.s, "^Otw.*rz projekt$", plik)
        self.s.odczekaj(1.5)

    def eksportuj_podglad(self, podglad, pdf):
        """From the report preview podglad: "Eksport PDF" (Ctrl+E) into pdf, the message that no program opens it
        closed (the preview stays), then the preview closed."""
        self.s.klawisz("ctrl+e")
        wpisz_w_okno_pliku(self.s, "^Eksport PDF$", pdf)
        if not czekaj_na_plik(pdf):
            raise AssertionError("the PDF was not written")
        glowne = self.s.okno
        komunikat = self.s.czekaj_az(lambda: [w for w in self.s.okna("^KWT$") if w != glowne], 30,
                                     "the message box")[0]
        self.s.odczekaj(0.5)
        self.s.klawisz("Return")
        self.s.czekaj_az(lambda: komunikat not in self.s.okna("^KWT$"), 30, "the message box to close")
        if podglad not in self.s.okna("^Podgl.* raportu$"):
            raise AssertionError("the preview closed with the message")
        self.s.klawisz("Escape")
        self.s.czekaj_az(lambda: podglad not in self.s.okna("^Podgl.* raportu$"), 30, "the preview to close")

    def panel_przy_prawej(self, szerokosc, obraz=None):
        """(left, top) on the screen of a shown panel placed 20 pixels from the right edge, or None."""
        obraz = obraz or self.s.zrzut()
        x = self.szer - szerokosc - 20
        for y in range(0, 200):
            if turkus(obraz.piksel(x + 40, y)) and turkus(obraz.piksel(x + 100, y)):
                return x, y
        return None

    def czekaj_na_panel(self, szerokosc, limit=30):
        koniec = time.monotonic() + limit
        while time.monotonic() < koniec:
            p = self.panel_przy_prawej(szerokosc)
            if p:
                return p
            self.s.odczekaj(0.2)
        raise AssertionError("the panel %d wide did not show" % szerokosc)

    def wprowadz_studnie(self, x, y, ozn, konfiguracja):
        """With the entry tool on: the centre click at (x, y), then the label and the configuration (index in the
        project's list) in the parameters panel, and "Zapisz"."""
        self.s.kliknij(x, y)
        self.wypelnij_panel(ozn, konfiguracja)

    def wypelnij_panel(self, ozn, konfiguracja):
        """The label and the configuration (index in the project's list) in the shown parameters panel, then
        "Zapisz"."""
        px, py = self.czekaj_na_panel(385)
        self.s.kliknij(px + 95, py + 60)  # STUD_ozn
        self.s.pisz(ozn)
        self.s.klawisz("Tab", "Home", *(["Down"] * konfiguracja))  # EdycStud_CBTypStud1
        self.s.kliknij(px + 143, py + 340)  # "Zapisz"


def wpisz_w_okno_pliku(s, tytul, sciezka):
    """Types sciezka into the file dialog titled tytul (a pattern) and confirms it."""
    s.czekaj_na_okno(tytul)
    s.odczekaj(0.5)
    s.klawisz("ctrl+a")
    s.pisz(sciezka)
    s.klawisz("Return")


def czekaj_na_plik(sciezka, limit=60):
    """True once the file exists and is not empty, within limit seconds."""
    koniec = time.monotonic() + limit
    while time.monotonic() < koniec:
        if os.path.exists(sciezka) and os.path.getsize(sciezka) > 0:
            time.sleep(0.3)
            return True
        time.sleep(0.1)
    return False


# The sample map's pipes: S1's rim at x 20.6 m, the east-west pipe at y 60 m, the north-south one at x 120 m.
BRZEG_S1, RURA_Y, RURA_X = 20.6, 60.0, 120.0


def rura(p):
    return p == (0, 128, 128)


class WidokMapyPrzykladowej:
    """Screen pixels of the sample map's points (metres), measured on a screenshot by its teal pipes: the rows of the
    east-west pipe, the columns of the north-south one and, unless given, the scale from S1's rim. Only the screen left
    of `prawy` is looked at (the floating panels' teal title bars lie right of it)."""

    def __init__(self, obraz, skala=None, prawy=1150):
        wiersze = [y for y in range(60, 940) if obraz.policz(0, y, prawy, y + 1, rura) > 150]
        kolumny = [x for x in range(0, prawy) if obraz.policz(x, 60, x + 1, 940, rura) > 150]
        assert wiersze and kolumny, "the pipes are not on the screen"
        self.y0 = (wiersze[0] + wiersze[-1]) / 2
        self.x0 = (kolumny[0] + kolumny[-1]) / 2
        if skala is None:
            y = round(self.y0)
            lewy = min(x for x in range(0, prawy) if rura(obraz.piksel(x, y)))
            skala = (self.x0 - lewy) / (RURA_X - BRZEG_S1)
        self.skala = skala

    def piksel(self, x, y):
        return round(self.x0 + (x - RURA_X) * self.skala), round(self.y0 - (y - RURA_Y) * self.skala)


def studnia_w(obraz, x, y, warunek, promien=8):
    """How many pixels around (x, y) meet the condition (the symbol's disc)."""
    return obraz.policz(x - promien, y - promien, x + promien + 1, y + promien + 1, warunek)
