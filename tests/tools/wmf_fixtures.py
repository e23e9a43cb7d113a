#!/usr/bin/python3
"""Makes the metafiles of tests/drawing/wmf_test.cpp in tests/fixtures/drawing/wmf/: one with every record kind the
program reads (placeable header, window extent, pens, brushes, fonts, lines, polygons, rectangles, ellipses, arcs,
pies, chords, texts in CP1250), a plain one without the placeable header, and damaged ones.
Usage: /usr/bin/python3 wmf_fixtures.py"""
import os
import struct

CEL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../fixtures/drawing/wmf")


def rekord(funkcja, *slowa, bajty=b""):
    """A record: size in words, function, then 16-bit parameters and raw bytes (padded to a whole word)."""
    tresc = b"".join(struct.pack("<h" if w < 0 else "<H", w) for w in slowa) + bajty
    if len(tresc) % 2:
        tresc += b"\0"
    return struct.pack("<IH", 3 + len(tresc) // 2, funkcja) + tresc


def kolor(r, g, b):
    return (r | g << 8 | b << 16) & 0xFFFF, (r | g << 8 | b << 16) >> 16


def metaplik(rekordy, z_kluczem=True, granice=(0, 0, 1000, 800)):
    cialo = b"".join(rekordy) + rekord(0x0000)
    max_rekord = max(struct.unpack_from("<I", r)[0] for r in rekordy + [rekord(0)])
    naglowek = struct.pack("<HHHIHI H", 1, 9, 0x0300, (18 + len(cialo)) // 2, 8, max_rekord, 0)
    if not z_kluczem:
        return naglowek + cialo
    klucz = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, *granice, 1440, 0)
    suma = 0
    for i in range(0, 20, 2):
        suma ^= struct.unpack_from("<H", klucz, i)[0]
    return klucz + struct.pack("<H", suma) + naglowek + cialo


def czcionka(wysokosc, nazwa, waga=400, kursywa=0, nachylenie=0, krotka=False):
    """A font record; krotka: the face name sized to the name and its zero, as common writers make it."""
    twarz = nazwa.encode("cp1250")[:31] + b"\0" if krotka else nazwa.encode("cp1250")[:31].ljust(32, b"\0")
    bajty = struct.pack("<hhhhh", wysokosc, 0, nachylenie, nachylenie, waga)
    bajty += bytes([kursywa, 0, 0, 238, 0, 0, 0, 0]) + twarz
    return rekord(0x02FB, bajty=bajty)


def tekst(x, y, napis):
    b = napis.encode("cp1250")
    return rekord(0x0521, len(b), bajty=b + (b"\0" if len(b) % 2 else b"") + struct.pack("<hh", y, x))


def tekst_ext(x, y, napis, opcje=0, prostokat=(0, 0, 0, 0)):
    b = napis.encode("cp1250")
    dodatek = struct.pack("<hhhh", *prostokat) if opcje & 6 else b""
    return rekord(0x0A32, y, x, len(b), opcje, bajty=dodatek + b)


WZORCOWY = [
    rekord(0x020C, 800, 1000),                          # SETWINDOWEXT: y 800, x 1000
    rekord(0x02FA, 0, 3, 0, *kolor(255, 0, 0)),           # red pen, width 3
    rekord(0x02FC, 2, *kolor(0, 128, 0), 3),              # green hatched brush, backward diagonal
    rekord(0x0214, 100, 50),                             # MOVETO (50, 100)
    rekord(0x0213, 100, 450),                            # LINETO (450, 100)
    rekord(0x0324, 3, 100, 200, 300, 200, 200, 350),    # POLYGON
    rekord(0x02FA, 1, 2, 0, *kolor(0, 0, 255)),           # blue dashed pen, width 2
    rekord(0x0325, 3, 500, 100, 600, 150, 700, 100),    # POLYLINE
    rekord(0x041B, 500, 400, 400, 100),                 # RECTANGLE left 100 top 400 right 400 bottom 500
    rekord(0x02FC, 0, *kolor(255, 255, 0), 0),            # solid yellow brush
    rekord(0x0418, 500, 900, 300, 600),                 # ELLIPSE left 600 top 300 right 900 bottom 500
    rekord(0x061C, 20, 30, 700, 300, 550, 100),         # ROUNDRECT
    rekord(0x0817, 600, 850, 650, 950, 750, 950, 550, 750),   # ARC box 750..950 x 550..750, start right, end top
    rekord(0x081A, 750, 500, 700, 550, 750, 550, 650, 450),   # PIE
    rekord(0x0830, 750, 650, 700, 700, 780, 700, 620, 600),   # CHORD
    czcionka(-12, "Arial"),
    rekord(0x0209, *kolor(0, 0, 128)),                   # SETTEXTCOLOR navy
    tekst(100, 760, "Studnia"),                          # odd length: padded
    tekst_ext(400, 760, "Zażółć gęślą", opcje=4, prostokat=(0, 0, 1000, 800)),
    rekord(0x01F0, 0),                                   # DELETEOBJECT resets the font (created last)
    rekord(0x041F, *kolor(255, 0, 255), 790, 990),       # SETPIXEL
]


def main():
    os.makedirs(CEL, exist_ok=True)
    pliki = {
        "wzorcowy.wmf": metaplik(WZORCOWY),
        "bez_klucza.wmf": metaplik(WZORCOWY, z_kluczem=False),
    }
    dobry = pliki["wzorcowy.wmf"]
    pliki["obciety.wmf"] = dobry[:len(dobry) - 37]
    pliki["naglowek_obciety.wmf"] = dobry[:len(dobry) - 3]
    # Ten lines, then an EOF record that lacks its last 3 bytes.
    dziesiec = [rekord(0x020C, 800, 1000), rekord(0x0214, 0, 0)]
    dziesiec += [rekord(0x0213, 10 * (i + 1), 20 * (i + 1)) for i in range(10)]
    pliki["dziesiec_linii_eof_obciety.wmf"] = metaplik(dziesiec)[:-3]
    zero = metaplik(WZORCOWY[:3])
    pliki["rozmiar_zero.wmf"] = zero[:-6] + struct.pack("<IH", 0, 0x0213) + zero[-6:]
    pliki["licznik_poza_rekordem.wmf"] = metaplik([rekord(0x0324, 40, 100, 200, 300, 200)])
    pliki["tekst_poza_rekordem.wmf"] = metaplik([rekord(0x0521, 60, bajty=b"abc\0" + struct.pack("<hh", 1, 2))])
    pliki["rekord_poza_plikiem.wmf"] = metaplik([rekord(0x0213, 1, 2)])[:-6] + struct.pack("<IH", 5000, 0x0213)
    # The frame gives libwmf the picture's bounds.
    pliki["krotka_nazwa_czcionki.wmf"] = metaplik([
        rekord(0x020C, 800, 1000),
        rekord(0x041B, 800, 1000, 0, 0),
        czcionka(-40, "Courier New", krotka=True),
        rekord(0x0209, *kolor(0, 0, 128)),
        tekst(100, 400, "Studnia"),
    ])
    # A tall ellipse: left 100, top 100, right 300, bottom 700.
    pliki["elipsa_wysoka.wmf"] = metaplik([rekord(0x020C, 800, 1000), rekord(0x0418, 700, 300, 100, 100)])
    # Three lines, then a polyline whose points the file no longer holds.
    linie = metaplik([rekord(0x0214, 100, 100), rekord(0x0213, 100, 200), rekord(0x0213, 200, 200),
                      rekord(0x0213, 200, 100), rekord(0x0325, 4, 300, 300, 400, 300, 400, 400, 300, 400)])
    pliki["linie_i_obcieta_lamana.wmf"] = linie[:-6 - 8]
    for nazwa, dane in pliki.items():
        with open(os.path.join(CEL, nazwa), "wb") as f:
            f.write(dane)


if __name__ == "__main__":
    main()
