#!/usr/bin/python3
"""szablony.py: writes the report templates of this folder (JSON, "kwt-raport" version 1).

Run from anywhere: /usr/bin/python3 data/Raporty/szablony.py
Units are 96-dpi pixels inside the page margins (A4, 10 mm); fonts in points. The clock slots are centred where the
program draws the pipe lines: (114, 228), (114, 544), (114, 858) on the clock pages and (115, 184) in the preview.
"""
import json
import math
import os

FOLDER = os.path.dirname(os.path.abspath(__file__))
SZEROKOSC = 718  # usable width of A4 with 10 mm margins, in units
SZARY = "#e6e6e6"
JASNY = "#f4f4f4"


def tekst(x, y, w, h, t, rozmiar=11, gruby=False, kursywa=False, wyrownanie="left", pion="center", ramka="",
          wypelnienie=None, zawijanie=False, numery=False, kolor=None, strony=None):
    o = {"type": "text", "x": x, "y": y, "w": w, "h": h, "text": t,
         "font": {"family": "Arial Narrow", "size": rozmiar, "bold": gruby, "italic": kursywa},
         "align": wyrownanie, "valign": pion}
    if ramka:
        o["frame"] = ramka
        o["frameWidth"] = 0.75
    if wypelnienie:
        o["fill"] = wypelnienie
    if zawijanie:
        o["wrap"] = True
    if numery:
        o["pageNumbers"] = True
    if kolor:
        o["color"] = kolor
    if strony:
        o["pages"] = strony
    return o


def linia(x1, y1, x2, y2, szer=1.0, styl="solid", kolor=None):
    o = {"type": "line", "x1": x1, "y1": y1, "x2": x2, "y2": y2, "width": szer, "style": styl}
    if kolor:
        o["color"] = kolor
    return o


def prostokat(x, y, w, h, szer=1.0, wypelnienie=None, kolor=None):
    o = {"type": "rect", "x": x, "y": y, "w": w, "h": h, "width": szer}
    if wypelnienie:
        o["fill"] = wypelnienie
    if kolor:
        o["color"] = kolor
    return o


def elipsa(cx, cy, srednica, szer=1.0):
    r = srednica / 2
    return {"type": "ellipse", "x": cx - r, "y": cy - r, "w": srednica, "h": srednica, "width": szer}


def naglowek(tytul, podtytul, strony=None):
    """The page head; with strony="all" it is repeated on the pages a growing text goes on to."""
    glowa = [
        tekst(0, 0, 520, 26, tytul, 16, gruby=True),
        tekst(520, 0, SZEROKOSC - 520, 20, "Strona [Page#] z [TotalPages#]", 10, wyrownanie="right", numery=True),
        tekst(0, 26, SZEROKOSC, 30, podtytul, 9, kursywa=True, zawijanie=True, pion="top"),
        linia(0, 60, SZEROKOSC, 60, 1.5),
    ]
    if strony:
        for o in glowa:
            o["pages"] = strony
    return glowa


def komorka(x, y, w, h, t, rozmiar, gruby=False, wyrownanie="left", wypelnienie=None, zawijanie=False):
    """A table cell: its frame (and fill) as a rectangle, the text inset so that it never touches the rules."""
    wciecie = 2 if zawijanie else 4
    return [prostokat(x, y, w, h, 0.75, wypelnienie),
            tekst(x + wciecie, y, w - 2 * wciecie, h, t, rozmiar, gruby=gruby, wyrownanie=wyrownanie,
                  zawijanie=zawijanie)]


def tabela(x0, y0, kolumny, wiersze, wys_nagl, wys_wiersza):
    """kolumny: (width, header, align); wiersze: lists of (text, bold) per column."""
    obiekty = []
    x = x0
    for szer, nagl, _ in kolumny:
        obiekty += komorka(x, y0, szer, wys_nagl, nagl, 9, gruby=True, wyrownanie="center", wypelnienie=SZARY,
                           zawijanie=True)
        x += szer
    y = y0 + wys_nagl
    for wiersz in wiersze:
        x = x0
        for (szer, _, wyr), (t, gruby) in zip(kolumny, wiersz):
            obiekty += komorka(x, y, szer, wys_wiersza, t, 11, gruby=gruby, wyrownanie=wyr,
                               wypelnienie=JASNY if x == x0 else None)
            x += szer
        y += wys_wiersza
    return obiekty


def zegar(k, cx, cy):
    """One clock slot: frame, the clock face around (cx, cy), the manhole table and the pipes table of slot k."""
    s, wy = "S%d_" % k, "WY%d_" % k
    o = [prostokat(0, cy - 152, SZEROKOSC, 304, 1.0, kolor="#404040")]
    # the clock face: two rings, a dotted cross, a tick every 30 degrees, the angle marks
    o.append(elipsa(cx, cy, 140, 1.5))
    o.append(elipsa(cx, cy, 120, 1.0))
    o.append(linia(cx - 74, cy, cx + 74, cy, 1.0, "dot", "#505050"))
    o.append(linia(cx, cy - 74, cx, cy + 74, 1.0, "dot", "#505050"))
    for stopnie in range(30, 360, 30):
        if stopnie % 90 == 0:
            continue
        a = math.radians(stopnie)
        o.append(linia(round(cx + 60 * math.sin(a), 2), round(cy + 60 * math.cos(a), 2),
                       round(cx + 70 * math.sin(a), 2), round(cy + 70 * math.cos(a), 2), 1.0))
    # the pipe lines reach 76 units out (the outlet's arrow 80): the marks of 90, 180 and 270 degrees stand clear
    # of their ends
    o.append(tekst(cx - 20, cy - 100, 40, 14, "180°", 9, wyrownanie="center"))
    o.append(tekst(cx + 6, cy + 68, 30, 14, "0°", 9))
    o.append(tekst(cx - 112, cy - 7, 32, 14, "90°", 9, wyrownanie="right"))
    o.append(tekst(cx + 80, cy - 7, 36, 14, "270°", 9))
    o.append(tekst(cx - 50, cy + 84, 100, 14, "WYLOT", 8, gruby=True, wyrownanie="center"))
    o.append(tekst(cx - 60, cy + 100, 120, 14, "widok z góry", 8, kursywa=True, wyrownanie="center"))
    # the title strip and the two tables on the right
    x0 = 224
    o.append(tekst(x0, cy - 146, 488, 24, "STUDNIA [%sozn]" % s, 14, gruby=True))
    o += tabela(x0, cy - 120, [(66, "", "left"), (70, "Oznacz.", "center"), (142, "Konfiguracja studni", "left"),
                               (70, "Rzędna dna [m]", "center"), (70, "Rzędna terenu [m]", "center"),
                               (70, "Wysokość [m]", "center")],
                [[("STUDNIA", True), ("[%sozn]" % s, True), ("[%styp]" % s, False), ("[%srzD]" % s, False),
                  ("[%srzT]" % s, False), ("[%sH]" % s, False)]], 28, 22)
    wiersze = [[("WYLOT", True), ("[%styp]" % wy, False), ("[%sDN]" % wy, False), ("[%srzD]" % wy, False),
                ("0,0", False), ("0", False)]]
    for j in range(1, 6):
        w = "W%d%d_" % (k, j)
        wiersze.append([("WLOT%d" % j, True), ("[%styp]" % w, False), ("[%sDN]" % w, False), ("[%srzD]" % w, False),
                        ("[%sH]" % w, False), ("[%skat]" % w, False)])
    o += tabela(x0, cy - 62, [(66, "", "left"), (142, "Typ rury", "left"), (70, "Średnica [mm]", "center"),
                              (70, "Rzędna dna [m]", "center"), (70, "Wysokość dna [cm]", "center"),
                              (70, "Kąt [°]", "center")], wiersze, 28, 21)
    return o


def zmienne_zegara(k):
    nazwy = ["S%d_%s" % (k, n) for n in ("ozn", "typ", "DN", "rzD", "rzT", "H")]
    nazwy += ["WY%d_%s" % (k, n) for n in ("ozn", "typ", "DN", "rzD")]
    for j in range(1, 6):
        nazwy += ["W%d%d_%s" % (k, j, n) for n in ("ozn", "typ", "DN", "rzD", "kat", "H")]
    return nazwy


def szablon(obiekty, zmienne):
    return {
        "format": "kwt-raport",
        "version": 1,
        "page": {"width": 210, "height": 297, "margins": [10, 10, 10, 10]},
        "variables": {n: "" for n in zmienne},
        "bands": [{"name": "MasterData1", "left": 0, "top": 0, "objects": obiekty}],
    }


SRODKI = [(114, 228), (114, 544), (114, 858)]
PODTYTUL_ZEGARA = ("Zegar studni: kierunki przyłączy widziane z góry, kąt mierzony od wylotu zgodnie z ruchem "
                   "wskazówek zegara. Wysokość dna wlotu podana względem dna wylotu.")


def strona_zegarow(ile):
    obiekty = naglowek("ZEGARY STUDNI", PODTYTUL_ZEGARA)
    zmienne = []
    for k in range(1, ile + 1):
        obiekty += zegar(k, *SRODKI[k - 1])
        zmienne += zmienne_zegara(k)
    return szablon(obiekty, zmienne)


def podglad():
    obiekty = [tekst(0, 0, 520, 26, "PODGLĄD STUDNI [S1_ozn]", 14, gruby=True),
               tekst(520, 0, SZEROKOSC - 520, 20, "wydruk poglądowy", 9, kursywa=True, wyrownanie="right")]
    obiekty += zegar(1, 115, 184)
    return szablon(obiekty, zmienne_zegara(1))


def kontakt():
    o = [
        tekst(0, 0, SZEROKOSC, 30, "ZAMÓWIENIE STUDNI KANALIZACYJNYCH", 18, gruby=True, wyrownanie="center"),
        tekst(0, 32, SZEROKOSC, 20, "Dane kontaktowe zamówienia", 12, wyrownanie="center"),
        tekst(520, 0, SZEROKOSC - 520, 20, "Strona [Page#] z [TotalPages#]", 10, wyrownanie="right", numery=True),
        linia(0, 60, SZEROKOSC, 60, 1.5),
        tekst(0, 68, SZEROKOSC, 32, "Na kolejnych stronach: konfiguracje zamawianych studni oraz zegary przyłączy "
              "każdej studni (kierunki, średnice i rzędne den rur).", 9, kursywa=True, zawijanie=True, pion="top"),
        prostokat(12, 140, 694, 222, 1.0, JASNY),
    ]
    # a dotted rule under each line of data (the records lie 30 units apart from Top 39)
    for y in range(175, 356, 30):
        o.append(linia(20, y, 698, y, 0.75, "dot", "#808080"))
    o += [
        tekst(12, 384, 400, 20, "UWAGI DO ZAMÓWIENIA:", 11, gruby=True),
        prostokat(12, 406, 694, 120, 1.0),
        linia(40, 640, 300, 640, 0.75),
        tekst(40, 643, 260, 16, "data i podpis zamawiającego", 9, kursywa=True, wyrownanie="center"),
        linia(418, 640, 678, 640, 0.75),
        tekst(418, 643, 260, 16, "potwierdzenie przyjęcia zamówienia", 9, kursywa=True, wyrownanie="center"),
    ]
    return szablon(o, [])


def konfiguracja():
    o = naglowek("KONFIGURACJA STUDNI", "Wyposażenie i elementy studni tej konfiguracji; na końcu strony "
                 "oznaczenia zamawianych studni, których dotyczy.", "all")
    o += [
        tekst(0, 68, 150, 30, "Nazwa konfiguracji:", 11, strony="all"),
        tekst(150, 68, SZEROKOSC - 150, 30, "[btyp]", 16, gruby=True, strony="all"),
        prostokat(12, 140, 694, 390, 1.0, JASNY),
        tekst(12, 540, 200, 20, "UWAGI:", 11, gruby=True),
        tekst(24, 562, 682, 20, "[bul1]", 11),
        tekst(24, 584, 682, 20, "[bul2]", 11),
        tekst(24, 606, 682, 20, "[bul3]", 11),
        tekst(12, 640, 400, 20, "DOTYCZY STUDNI:", 11, gruby=True),
        tekst(12, 108, 400, 20, "DOTYCZY STUDNI (ciąg dalszy):", 11, gruby=True, strony="following"),
    ]
    # The list of manholes grows down the page and goes on to the following pages, framed as it grows.
    lista = tekst(12, 662, 694, 130, "[doty]", 12, gruby=True, zawijanie=True, pion="top", ramka="ltrb")
    lista.update({"frameWidth": 1.0, "padding": [8, 6, 8, 6], "grow": True, "continueTop": 130})
    o.append(lista)
    return szablon(o, ["btyp", "bul1", "bul2", "bul3", "doty"])


def zapisz(nazwa, dane):
    with open(os.path.join(FOLDER, nazwa), "w", encoding="utf-8", newline="\n") as f:
        json.dump(dane, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    zapisz("naStr3.fr3", strona_zegarow(3))
    zapisz("naStr2.fr3", strona_zegarow(2))
    zapisz("naStr1.fr3", strona_zegarow(1))
    zapisz("Podglad_Studni.fr3", podglad())
    zapisz("Kontakt.fr3", kontakt())
    zapisz("Raport.fr3", konfiguracja())
