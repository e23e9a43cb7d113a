"""The memory the program takes while it imports a big map through its window, into an empty project and over a map
imported before: what the import adds to the program's peak (VmHWM) stays within a few times the file; and on a dense
100 MB map the program's peak stays under four times the file, and the allocator's huge pages do not raise it."""
import os
import subprocess
import tempfile
import time
import unittest

import kwt_okno
import kwt_x11

PROGRAM = None
NARZEDZIA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools")
MB = 1024.0 * 1024.0
# The imported map takes under 3 times its file; the view's bitmaps, the kept map layer with its working copy (two
# more screen-sized pictures) and the redraw's buffers a fixed amount besides. Holding the file, its text or a second
# list of the elements beside the map would go past this.
RAZY_PLIK = 3.0
STALE_MB = 50.0


def status(pid):
    with open("/proc/%d/status" % pid) as f:
        return {k: v.strip() for k, _, v in (linia.partition(":") for linia in f)}


def kb(pole):
    return int(pole.split()[0]) * 1024.0


def czas_procesora(pid):
    with open("/proc/%d/stat" % pid) as f:
        pola = f.read().rsplit(")", 1)[1].split()
    return int(pola[11]) + int(pola[12])


class PamiecImportu(unittest.TestCase):
    def importuj(self, s, mapa):
        """Plik, "Importuj mapę", the file typed in; returns when the program has gone idle after the import."""
        self.assertTrue(kwt_okno.Okno(s).importuj_mape(mapa, 60), "the file dialog is still open")
        koniec = time.monotonic() + 60
        # Idle: no processor time used for a second.
        pid = s.proces.pid
        ostatni, bez_zmian = czas_procesora(pid), 0
        while bez_zmian < 10 and time.monotonic() < koniec:
            time.sleep(0.1)
            teraz = czas_procesora(pid)
            bez_zmian = bez_zmian + 1 if teraz == ostatni else 0
            ostatni = teraz
        self.assertIsNone(s.proces.poll())
        # Off the menu bar: a move to where the pointer already is would wait for motion that never comes.
        s.przesun(400, 400)

    def test_szczyt_pamieci_w_granicach(self):
        with kwt_x11.Sesja(PROGRAM) as s:
            mapa = os.path.join(s.dom, "duza.dxf")
            subprocess.run(["/usr/bin/python3", os.path.join(NARZEDZIA, "dxf_mapa_syntetyczna.py"), mapa, "40"],
                           check=True)
            rozmiar = os.path.getsize(mapa)
            s.uruchom()
            pid = s.proces.pid
            for ktory in ("into an empty project", "over the map imported before"):
                przed = status(pid)
                self.importuj(s, mapa)
                po = status(pid)
                # The peak before includes the map being replaced, which stays until the new one has been read.
                przyrost = kb(po["VmHWM"]) - max(kb(przed["VmHWM"]), kb(przed["VmRSS"]))
                granica = RAZY_PLIK * rozmiar + STALE_MB * MB
                print("import %s: peak %.1f MB, %.1f MB above the peak before, file %.1f MB (limit %.1f MB)" % (
                    ktory, kb(po["VmHWM"]) / MB, przyrost / MB, rozmiar / MB, granica / MB))
                self.assertLess(przyrost, granica, "import " + ktory)

    def szczyt_na_mapie(self, mapa, tunables):
        """The program's peak (VmHWM) and memory in huge pages after importing the map, started with GLIBC_TUNABLES
        as given (None: as the test was started)."""
        with kwt_x11.Sesja(PROGRAM) as s:
            if tunables is not None:
                s.env["GLIBC_TUNABLES"] = tunables
            s.uruchom()
            pid = s.proces.pid
            with open("/proc/%d/environ" % pid, "rb") as f:
                srodowisko = [e for e in f.read().split(b"\0") if e.startswith(b"GLIBC_TUNABLES=")]
            self.importuj(s, mapa)
            with open("/proc/%d/smaps_rollup" % pid) as f:
                wielkie = sum(int(l.split()[1]) for l in f if l.startswith("AnonHugePages:")) * 1024.0
            return kb(status(pid)["VmHWM"]), wielkie, srodowisko

    def test_wielkie_strony_nie_podnosza_szczytu_na_gestej_mapie(self):
        with open("/sys/kernel/mm/transparent_hugepage/enabled") as f:
            if "[madvise]" not in f.read():
                self.skipTest("the system gives no huge pages on request")
        with tempfile.TemporaryDirectory() as katalog:
            mapa = os.path.join(katalog, "gesta.dxf")
            subprocess.run(["/usr/bin/python3", os.path.join(NARZEDZIA, "dxf_mapa_syntetyczna.py"), "--dense", mapa,
                            "100"], check=True)
            rozmiar = os.path.getsize(mapa)
            bez, _, _ = self.szczyt_na_mapie(mapa, "glibc.malloc.hugetlb=0")
            z, wielkie, srodowisko = self.szczyt_na_mapie(mapa, None)
        print("dense map %.1f MB: program peak %.1f MB (%.2fx the file) with huge pages (%.1f MB in them), "
              "%.1f MB (%.2fx) without" % (rozmiar / MB, z / MB, z / rozmiar, wielkie / MB, bez / MB, bez / rozmiar))
        # The program started itself again with the allocator's huge pages, and they did not make it grow beyond
        # the rounding of a few arenas to whole huge pages.
        self.assertTrue(any(b"glibc.malloc.hugetlb=1" in e for e in srodowisko), srodowisko)
        self.assertLess(z, bez + 16 * MB)
        # The map, the first redraw's buffers and the program itself stay under four times the file.
        self.assertLess(z, 4.0 * rozmiar)


if __name__ == "__main__":
    kwt_x11.wymagane_narzedzia()
    PROGRAM = kwt_x11.program_z_argumentow()
    unittest.main()
