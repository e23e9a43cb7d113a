#!/usr/bin/python3
"""Reads a DXF file with ezdxf and prints, as JSON, its audit's error count and the model space's entities with
their attributes and geometry, for tests that check what the program wrote. Usage: dxf_odczyt_ezdxf.py FILE"""
import json
import sys

import ezdxf


def punkt(v):
    return [float(v[0]), float(v[1])]


def main():
    doc = ezdxf.readfile(sys.argv[1])
    audyt = doc.audit()
    wynik = {"bledy": len(audyt.errors), "poprawki": len(audyt.fixes), "encje": []}
    for e in doc.modelspace():
        d = {"typ": e.dxftype(), "uchwyt": e.dxf.handle, "warstwa": e.dxf.layer, "kolor": e.dxf.color,
             "typ_linii": e.dxf.get("linetype", "BYLAYER"), "waga": e.dxf.get("lineweight", -1)}
        t = e.dxftype()
        if t == "LINE":
            d["punkty"] = [punkt(e.dxf.start), punkt(e.dxf.end)]
        elif t == "LWPOLYLINE":
            d["punkty"] = [[float(x), float(y)] for x, y in e.get_points("xy")]
            d["zamknieta"] = bool(e.closed)
        elif t == "ELLIPSE":
            d["srodek"] = punkt(e.dxf.center)
            d["os"] = punkt(e.dxf.major_axis)
            d["stosunek"] = e.dxf.ratio
        elif t == "ARC":
            d["srodek"] = punkt(e.dxf.center)
            d["promien"] = e.dxf.radius
            d["katy"] = [e.dxf.start_angle, e.dxf.end_angle]
        elif t == "TEXT":
            d["punkty"] = [punkt(e.dxf.insert)]
            d["wysokosc"] = e.dxf.height
            d["obrot"] = e.dxf.get("rotation", 0.0)
            d["styl"] = e.dxf.get("style", "Standard")
            d["tekst"] = e.dxf.text
        wynik["encje"].append(d)
    json.dump(wynik, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
