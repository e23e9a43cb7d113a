"""kwt_x11.py: drives the real program in a virtual X server with xdotool, as a user would.

Each Sesja starts its own Xvfb (a free display chosen by the server), a fresh home folder and the program from the
build tree. Keys and mouse go through xdotool, so the program receives the events X11 really delivers (Delete carries
the text "\\x7f", Tab "\\t"). Screenshots are read back as plain RGB for pixel probes.
"""
import os
import random
import shutil
import subprocess
import tempfile
import time

EKRAN = (1600, 1000)


class Obraz:
    """An RGB screenshot: pixel probes and counts over rectangles."""

    def __init__(self, szer, wys, dane):
        self.szer, self.wys, self.dane = szer, wys, dane

    @staticmethod
    def z_ppm(dane):
        # P6 header: magic, width, height, maxval, each followed by white space
        pola, poz = [], 0
        while len(pola) < 4:
            while dane[poz:poz + 1].isspace():
                poz += 1
            if dane[poz:poz + 1] == b"#":
                poz = dane.index(b"\n", poz) + 1
                continue
            kon = poz
            while not dane[kon:kon + 1].isspace():
                kon += 1
            pola.append(dane[poz:kon])
            poz = kon
        assert pola[0] == b"P6" and pola[3] == b"255", pola
        return Obraz(int(pola[1]), int(pola[2]), dane[poz + 1:])

    def piksel(self, x, y):
        i = (y * self.szer + x) * 3
        return tuple(self.dane[i:i + 3])

    def policz(self, x0, y0, x1, y1, warunek):
        """How many pixels of the rectangle [x0, x1) x [y0, y1) meet the condition."""
        n = 0
        for y in range(max(0, y0), min(self.wys, y1)):
            for x in range(max(0, x0), min(self.szer, x1)):
                if warunek(self.piksel(x, y)):
                    n += 1
        return n

    def wycinek(self, x0, y0, x1, y1):
        """The bytes of the rectangle [x0, x1) x [y0, y1), row by row."""
        x0, x1 = max(0, x0), min(self.szer, x1)
        return b"".join(self.dane[(y * self.szer + x0) * 3:(y * self.szer + x1) * 3]
                        for y in range(max(0, y0), min(self.wys, y1)))

    def zapisz(self, sciezka):
        naglowek = b"P6\n%d %d\n255\n" % (self.szer, self.wys)
        with open(sciezka, "wb") as f:
            f.write(naglowek + self.dane)


def ciemny(p, prog=96):
    return max(p) < prog


def bez_zmian_procz_kursora(a, b):
    """Whether two screenshots are the same but for a blinking text cursor: all that differs lies in one box at most
    3 pixels wide and 40 high. (Screenshots slowed by a busy machine rarely catch the cursor the same three times.)"""
    if a.dane == b.dane:
        return True
    if (a.szer, a.wys) != (b.szer, b.wys):
        return False
    w = a.szer * 3
    da, db = memoryview(a.dane), memoryview(b.dane)
    wiersze = [y for y in range(a.wys) if da[y * w:(y + 1) * w] != db[y * w:(y + 1) * w]]
    if wiersze[-1] - wiersze[0] >= 40:
        return False
    lewy, prawy = w, -1
    for y in wiersze:
        ra, rb = a.dane[y * w:(y + 1) * w], b.dane[y * w:(y + 1) * w]
        lewy = min(lewy, next(i for i in range(w) if ra[i] != rb[i]))
        prawy = max(prawy, next(i for i in range(w - 1, -1, -1) if ra[i] != rb[i]))
    return prawy // 3 - lewy // 3 < 3


class Sesja:
    """One program in one virtual screen. Use as a context manager."""

    def __init__(self, program, argumenty=(), ekran=EKRAN, dom=None):
        self.program = program
        self.argumenty = list(argumenty)
        self.ekran = ekran
        self._tmp = tempfile.TemporaryDirectory(prefix="kwt-x11-")
        self.dom = dom or os.path.join(self._tmp.name, "dom")
        os.makedirs(self.dom, exist_ok=True)
        self.xvfb = None
        self.proces = None
        # What the program writes to stdout and stderr; a file, so that no pipe fills while nobody reads it.
        self.plik_wyjscia = os.path.join(self._tmp.name, "wyjscie.txt")
        self.okno = None
        self.env = None

    # ---- start and stop ----
    def __enter__(self):
        return self._srodowisko(self._nowy_serwer())

    def _nowy_serwer(self):
        """A server that answers a client; its display's number. Under load a new server now and then takes no
        client: it is started again."""
        for _ in range(3):
            numer = self._serwer()
            if subprocess.run(["xdpyinfo", "-display", ":" + numer], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0:
                return numer
            self.xvfb.kill()
            self.xvfb.wait()
        raise RuntimeError("no virtual server took a client")

    def _serwer(self):
        """Starts Xvfb on a display of its own; the display's number, drawn from a wide range rather than the lowest
        free one, which a server that is ending may still hold."""
        for _ in range(50):
            kandydat = random.randrange(100, 30000)
            if (os.path.exists("/tmp/.X%d-lock" % kandydat)
                    or os.path.exists("/tmp/.X11-unix/X%d" % kandydat)):
                continue
            r, w = os.pipe()
            self.xvfb = subprocess.Popen(
                ["Xvfb", ":%d" % kandydat, "-displayfd", str(w), "-screen", "0", "%dx%dx24" % self.ekran,
                 "-nolisten", "tcp"],
                pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(w)
            numer = b""
            while not numer.endswith(b"\n"):
                kawalek = os.read(r, 16)
                if not kawalek:
                    break
                numer += kawalek
            os.close(r)
            if numer.endswith(b"\n"):
                return numer.decode().strip()
            # Taken meanwhile by another server: another number.
            self.xvfb.wait()
        raise RuntimeError("Xvfb did not start")

    def _srodowisko(self, numer):
        self.env = dict(os.environ)
        for k in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
            self.env.pop(k, None)
        self.env.update({
            "DISPLAY": ":" + numer,
            "QT_QPA_PLATFORM": "xcb",
            "HOME": self.dom,
            "XDG_CONFIG_HOME": os.path.join(self.dom, ".config"),
            "XDG_CACHE_HOME": os.path.join(self.dom, ".cache"),
            "XDG_DATA_HOME": os.path.join(self.dom, ".local/share"),
            "XDG_RUNTIME_DIR": self._tmp.name,
            "LANG": "pl_PL.UTF-8",
        })
        return self

    def uruchom(self, czekaj_na="^KWT", limit=30):
        """Starts the program and waits for its main window. A program the server refused at once (it answered
        xdpyinfo a moment before) is started again on a new server."""
        for proba in range(3):
            with open(self.plik_wyjscia, "wb") as wyjscie:
                self.proces = subprocess.Popen([self.program] + self.argumenty, env=self.env,
                                               stdout=wyjscie, stderr=subprocess.STDOUT)
            try:
                self.okno = self.czekaj_na_okno(czekaj_na, limit)
                break
            except RuntimeError as e:
                if "could not connect to display" not in str(e) or proba == 2:
                    raise
                self.xvfb.kill()
                self.xvfb.wait()
                self.env["DISPLAY"] = ":" + self._nowy_serwer()
        # The window is shown maximised; let it settle before the first event.
        time.sleep(0.5)
        return self.okno

    def __exit__(self, *exc):
        if self.proces and self.proces.poll() is None:
            self.proces.kill()
            self.proces.wait()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
        self._tmp.cleanup()
        return False

    def bez_przegladarki_pdf(self):
        """For the program started next: no launcher of documents and no desktop whose launcher Qt would ask, so
        nothing can open a PDF."""
        self.env["PATH"] = os.pathsep.join(
            d for d in self.env.get("PATH", "/usr/bin:/bin").split(os.pathsep)
            if not os.path.exists(os.path.join(d, "xdg-open")))
        for zmienna in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"):
            self.env.pop(zmienna, None)

    def wyjscie(self):
        """What the program has written to stdout and stderr so far."""
        with open(self.plik_wyjscia, "rb") as f:
            return f.read().decode(errors="replace")

    def zakonczony(self, limit=10):
        """Waits for the program to end; its exit status, or None while it runs."""
        try:
            return self.proces.wait(timeout=limit)
        except subprocess.TimeoutExpired:
            return None

    # ---- windows ----
    def xdotool(self, *argumenty):
        return subprocess.run(["xdotool"] + [str(a) for a in argumenty], env=self.env, check=False,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout

    def okna(self, nazwa):
        return [int(w) for w in self.xdotool("search", "--onlyvisible", "--name", nazwa).split()]

    def czekaj_na_okno(self, nazwa, limit=10):
        koniec = time.monotonic() + limit
        while time.monotonic() < koniec:
            if self.proces is not None and self.proces.poll() is not None:
                raise RuntimeError("the program ended: " + self.wyjscie())
            znalezione = self.okna(nazwa)
            if znalezione:
                return znalezione[-1]
            time.sleep(0.1)
        raise TimeoutError("no window named " + nazwa)

    def geometria(self, okno=None):
        """(x, y, width, height) of a window on the screen."""
        pola = {}
        for linia in self.xdotool("getwindowgeometry", "--shell", okno or self.okno).split():
            k, _, v = linia.partition("=")
            pola[k] = int(v)
        return pola["X"], pola["Y"], pola["WIDTH"], pola["HEIGHT"]

    # ---- input ----
    def klawisz(self, *klawisze, okno=None):
        for k in klawisze:
            self.xdotool("key", "--clearmodifiers", k)
            time.sleep(0.05)
        self.odczekaj()

    def pisz(self, tekst):
        self.xdotool("type", "--delay", "30", tekst)
        self.odczekaj()

    def polozenie_myszy(self):
        pola = dict(linia.partition("=")[::2] for linia in self.xdotool("getmouselocation", "--shell").split())
        return int(pola.get("X", -1)), int(pola.get("Y", -1))

    def przesun(self, x, y):
        # "--sync" waits for the pointer to leave where it was: already at (x, y), it would wait 15 s for nothing.
        if self.polozenie_myszy() != (x, y):
            self.xdotool("mousemove", "--sync", x, y)
        self.odczekaj(0.05)

    def kliknij(self, x, y, przycisk=1):
        self.przesun(x, y)
        self.xdotool("click", przycisk)
        self.odczekaj()

    def przeciagnij(self, x0, y0, x1, y1, przycisk=1, kroki=8):
        self.przesun(x0, y0)
        self.xdotool("mousedown", przycisk)
        for i in range(1, kroki + 1):
            self.przesun(x0 + (x1 - x0) * i // kroki, y0 + (y1 - y0) * i // kroki)
        self.xdotool("mouseup", przycisk)
        self.odczekaj()

    def odczekaj(self, sekundy=0.2):
        time.sleep(sekundy)

    def czekaj_az(self, warunek, limit=30, opis="the condition"):
        """Polls the condition every 50 ms until it holds; its value. TimeoutError after `limit` seconds."""
        koniec = time.monotonic() + limit
        while True:
            wynik = warunek()
            if wynik:
                return wynik
            if self.proces is not None and self.proces.poll() is not None:
                raise RuntimeError("the program ended while waiting for " + opis)
            if time.monotonic() > koniec:
                raise TimeoutError("waited %g s for %s" % (limit, opis))
            time.sleep(0.05)

    def czekaj_na_zmiane(self, przed, prostokat, limit=30):
        """Waits until the rectangle (x0, y0, x1, y1) of the screen differs from the screenshot przed; the new
        screenshot."""
        stary = przed.wycinek(*prostokat)
        return self.czekaj_az(lambda: (lambda o: o if o.wycinek(*prostokat) != stary else None)(self.zrzut()), limit,
                              "a change of the screen at %s" % (prostokat,))

    def czekaj_na_obraz(self, warunek, limit=30):
        """Screenshots until warunek(screenshot) holds (a busy program draws late); the last screenshot, whether or
        not it holds, so that the caller's assertions tell what is wrong."""
        koniec = time.monotonic() + limit
        while True:
            obraz = self.zrzut()
            if warunek(obraz) or time.monotonic() > koniec:
                return obraz
            time.sleep(0.1)

    def czekaj_na_spokoj(self, limit=30, klatek=3):
        """Screenshots until `klatek` in a row are the same (the program has drawn what it had to); the last one."""
        stan = {"poprzedni": self.zrzut(), "takich": 1}

        def spokoj():
            time.sleep(0.05)
            obraz = self.zrzut()
            stan["takich"] = stan["takich"] + 1 if bez_zmian_procz_kursora(obraz, stan["poprzedni"]) else 1
            stan["poprzedni"] = obraz
            return obraz if stan["takich"] >= klatek else None

        return self.czekaj_az(spokoj, limit, "a still screen")

    # ---- pictures ----
    def zrzut(self, zapisz_jako=None):
        dane = subprocess.run(["/usr/bin/import", "-silent", "-window", "root", "-depth", "8", "ppm:-"], env=self.env,
                              check=True, stdout=subprocess.PIPE).stdout
        obraz = Obraz.z_ppm(dane)
        if zapisz_jako:
            subprocess.run(["/usr/bin/convert", "ppm:-", zapisz_jako], input=dane, check=True)
        return obraz


def program_z_argumentow():
    import sys
    if len(sys.argv) < 2 or not os.access(sys.argv[1], os.X_OK):
        raise SystemExit("usage: %s <path of the kwt program>" % sys.argv[0])
    return sys.argv.pop(1)


def wymagane_narzedzia():
    brak = [n for n in ("Xvfb", "xdotool", "/usr/bin/import") if not shutil.which(n)]
    if brak:
        raise SystemExit("missing: " + ", ".join(brak))
