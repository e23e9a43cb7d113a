#!/usr/bin/python3
"""Seed inputs of fuzz/project_fuzz: the sample text member, a project archive with every kind of file, and one
whose member is deflated in independent chunks listed in the "KW" extra field (as the program writes large
projects). Writes into tests/fixtures/network/fuzz/.

    /usr/bin/python3 tests/tools/kwt_fuzz_seeds.py
"""
import io
import os
import struct
import zipfile
import zlib

KORZEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CEL = os.path.join(KORZEN, "tests", "fixtures", "network", "fuzz")
CZLON = open(os.path.join(KORZEN, "tests", "fixtures", "network", "projekt_fpc.kw"), "rb").read()


def konfiguracja(nazwa):
    bufor = io.BytesIO()
    with zipfile.ZipFile(bufor, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(nazwa + ".st", "%s\r\nRaport.fr3\r\nPrzelotowa 250x180°\r\nEndControls\r\n" % nazwa)
    return bufor.getvalue()


def pelny():
    bufor = io.BytesIO()
    with zipfile.ZipFile(bufor, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("Projekt.kw", CZLON)
        z.writestr("Studnia A.stp", konfiguracja("Studnia A"))
        z.writestr("Kontakty.stp", "Telbra KWT-NV : Dane Kontaktowe\r\nKontakt.fr3\r\nEndControls\r\n")
        z.writestr("mapka.jpg", b"\xff\xd8\xff\xe0 to nie jest obraz \xff\xd9")
    return bufor.getvalue()


def w_czesciach(tekst, liczba):
    """An archive with one member deflated in independent chunks, their sizes in the central "KW" field."""
    linie = tekst.split(b"\n")
    krok = max(1, len(linie) // liczba)
    czesci = [b"\n".join(linie[i:i + krok]) + b"\n" for i in range(0, len(linie), krok)]
    czesci[-1] = czesci[-1][:-1]
    spakowane = []
    for i, c in enumerate(czesci):
        k = zlib.compressobj(6, zlib.DEFLATED, -15)
        ostatnia = i == len(czesci) - 1
        spakowane.append(k.compress(c) + k.flush(zlib.Z_FINISH if ostatnia else zlib.Z_SYNC_FLUSH))
    dane = b"".join(spakowane)
    pole = b"".join(struct.pack("<II", len(s), len(c)) for s, c in zip(spakowane, czesci))
    dodatek = struct.pack("<HH", 0x574B, len(pole)) + pole
    nazwa = b"Projekt.kw"
    crc = zlib.crc32(tekst)
    lokalny = struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0x0800, 8, 0, 0x21, crc, len(dane), len(tekst), len(nazwa),
                          0) + nazwa
    centralny = struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 0x0314, 20, 0x0800, 8, 0, 0x21, crc, len(dane),
                            len(tekst), len(nazwa), len(dodatek), 0, 0, 0, 0o100644 << 16, 0) + nazwa + dodatek
    koniec = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 1, 1, len(centralny), len(lokalny) + len(dane), 0)
    return lokalny + dane + centralny + koniec


def main():
    os.makedirs(CEL, exist_ok=True)
    pliki = {
        "projekt.kw": CZLON,
        "pelny.kwt": pelny(),
        "czesci.kwt": w_czesciach(CZLON, 4),
    }
    for nazwa, dane in pliki.items():
        with open(os.path.join(CEL, nazwa), "wb") as f:
            f.write(dane)


if __name__ == "__main__":
    main()
