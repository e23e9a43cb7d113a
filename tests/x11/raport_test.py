"""The report road in the real program: open a project, select all manholes, open the report of the selected
manholes (a manhole without a ground elevation and without its configuration's file is asked about first: "Nie" makes
no report, "Tak" goes on), export it to PDF from the preview (no program opens it: that is said), and read the file
back with qpdf and poppler."""
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest
import zipfile

import kwt_okno
import kwt_x11

PROGRAM = None
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures")


def projekt(folder):
    """A project archive: the manholes of the Free Pascal fixture and the configuration one of them uses."""
    sciezka = os.path.join(folder, "Osiedle.kwt")
    with open(os.path.join(FIXTURES, "network", "projekt_fpc.kw"), "rb") as f:
        czlon = f.read()
    konfiguracja = os.path.join(folder, "Łódź.stp")
    with zipfile.ZipFile(konfiguracja, "w") as z:
        z.writestr("Łódź.st", "\r\n".join(["Łódź", "Raport.fr3", "LABEL", "Lab1", "20", "83",
                                          "RURA TRZONOWA: DN1000 żelbetowa", "EndControls", "1",
                                          "Właz klasy D400", ""]).encode("utf-8"))
    with zipfile.ZipFile(sciezka, "w") as z:
        z.writestr("Osiedle.kw", czlon)
        z.write(konfiguracja, "Łódź.stp")
    return sciezka


def czekaj_na_plik(sciezka, limit=60):
    koniec = time.monotonic() + limit
    while time.monotonic() < koniec:
        if os.path.exists(sciezka) and os.path.getsize(sciezka) > 0:
            time.sleep(0.3)
            return True
        time.sleep(0.1)
    return False


def menu(s, prawo, dol):
    """Opens the menu prawo places right of "Plik" and runs its item dol places down. A menu opened by the click
    has no item active; one reached with Right has its first item active."""
    s.kliknij(20, 10)
    s.klawisz(*(["Right"] * prawo + ["Down"] * dol + ["Return"]))


def wpisz_w_okno_pliku(s, tytul, sciezka):
    s.czekaj_na_okno(tytul)
    s.odczekaj(0.5)
    s.klawisz("ctrl+a")
    s.pisz(sciezka)
    s.klawisz("Return")


def eksportuj_pdf(s, okno, pdf):
    """Exports the shown preview to pdf ("Eksport PDF", Ctrl+E, and the file dialog). Nothing opens the PDF: a
    message says so, over the preview; Return closes it. False when the PDF was not written."""
    s.klawisz("ctrl+e")
    wpisz_w_okno_pliku(s, "^Eksport PDF$", pdf)
    if not czekaj_na_plik(pdf):
        return False
    komunikat = s.czekaj_az(lambda: [w for w in s.okna("^KWT$") if w != okno], 30, "the message box")[0]
    s.odczekaj(0.5)
    s.klawisz("Return")
    s.czekaj_az(lambda: komunikat not in s.okna("^KWT$"), 30, "the message box to close")
    return True


class Raport(unittest.TestCase):
    def test_zaznaczone_studnie_do_pdf(self):
        with tempfile.TemporaryDirectory(prefix="kwt-raport-") as folder, kwt_x11.Sesja(PROGRAM) as s:
            plik_projektu = projekt(folder)
            pdf = os.path.join(folder, "wynik", "Raport.pdf")
            os.makedirs(os.path.dirname(pdf))
            s.bez_przegladarki_pdf()
            okno = s.uruchom()

            menu(s, 0, 2)  # Plik / Otwórz projekt ...
            wpisz_w_okno_pliku(s, "^Otw.*rz projekt$", plik_projektu)
            s.odczekaj(1.5)
            menu(s, 3, 3)  # Narzędzia / Zaznacz wszystkie studnie
            # "Ż-2" has no ground elevation and its configuration no file: the question comes before any report.
            for odpowiedz in ("Escape", "Return"):  # "Nie", then "Tak" (the default button)
                menu(s, 4, 2)  # Raport / Raport dla zaznaczonych studni
                pytanie = s.czekaj_az(lambda: [w for w in s.okna("^KWT$") if w != okno], 30, "the question")[0]
                self.assertFalse(s.okna("^Podgl.* raportu$"))
                s.odczekaj(0.5)
                s.klawisz(odpowiedz)
                s.czekaj_az(lambda: pytanie not in s.okna("^KWT$"), 30, "the question to close")
                if odpowiedz == "Escape":
                    s.odczekaj(1.0)
                    self.assertFalse(s.okna("^Podgl.* raportu$"), "a report after \"Nie\"")
            podglad = s.czekaj_na_okno("^Podgl.* raportu$")
            s.odczekaj(0.5)
            # Ustawienia strony: the printer's page set-up opens over the preview and closes again.
            s.klawisz("alt+u")
            ustawienia = s.czekaj_na_okno("^(Ustawienia strony|Page [Ss]etup)$")
            s.odczekaj(0.5)
            s.klawisz("Escape")
            s.czekaj_az(lambda: ustawienia not in s.okna("^(Ustawienia strony|Page [Ss]etup)$"),
                        opis="the page set-up dialog to close")
            self.assertIn(podglad, s.okna("^Podgl.* raportu$"))
            self.assertTrue(eksportuj_pdf(s, okno, pdf), "the PDF was not written")
            self.assertIn(podglad, s.okna("^Podgl.* raportu$"))
            s.klawisz("Escape")  # the preview closes
            s.czekaj_az(lambda: podglad not in s.okna("^Podgl.* raportu$"), 30, "the preview to close")

            self.assertEqual(subprocess.run(["qpdf", "--check", pdf], stdout=subprocess.DEVNULL).returncode, 0)
            info = subprocess.run(["pdfinfo", pdf], stdout=subprocess.PIPE, text=True).stdout
            self.assertRegex(info, r"Title:\s+Raport\n")
            self.assertRegex(info, r"Creator:\s+TELBRA\n")
            # 1 contact page + 1 configuration page ("Łódź" is in the project) + 1 clock page for 2 manholes
            self.assertRegex(info, r"Pages:\s+3\n")
            tekst = subprocess.run(["pdftotext", "-layout", pdf, "-"], stdout=subprocess.PIPE, text=True).stdout
            for t in ("ZAMAWIAJĄCY:", "KONFIGURACJA STUDNI", "RURA TRZONOWA: DN1000 żelbetowa", "Właz klasy D400",
                      "S1 Łódź", "STUDNIA S1 Łódź", "121,50", "118,75", "2,75", "PVC-U lita", "Ż-2"):
                self.assertIn(t, tekst)
            fonty = subprocess.run(["pdffonts", pdf], stdout=subprocess.PIPE, text=True).stdout.splitlines()[2:]
            self.assertTrue(fonty)
            for wiersz in fonty:
                self.assertEqual(wiersz.split()[-5], "yes", wiersz)

            # Plik / Zakończ, then yes to the close question.
            self.assertEqual(kwt_okno.Okno(s).zakoncz(), 0)


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
