#!/usr/bin/python3
"""Reads a network DXF file (R12 entities without handles) with ezdxf and prints, as JSON, the version, the audit's
error and fix counts and the model space's entities with their layer, colour, thickness and geometry.
Usage: dxf_sieci_ezdxf.py FILE"""
import json
import sys

import ezdxf


def punkt(v):
    return [float(v[0]), float(v[1])]


def main():
    doc = ezdxf.readfile(sys.argv[1])
    audyt = doc.audit()
    wynik = {"wersja": doc.dxfversion, "bledy": len(audyt.errors), "poprawki": len(audyt.fixes),
             "warstwy": sorted(layer.dxf.name for layer in doc.layers), "encje": []}
    for e in doc.modelspace():
        t = e.dxftype()
        d = {"typ": t, "warstwa": e.dxf.layer, "kolor": e.dxf.get("color", 256),
             "grubosc": e.dxf.get("thickness", 0.0)}
        if t == "LINE":
            d["punkty"] = [punkt(e.dxf.start), punkt(e.dxf.end)]
        elif t == "POLYLINE":
            d["punkty"] = [punkt(v.dxf.location) for v in e.vertices]
            d["zamknieta"] = bool(e.is_closed)
        elif t == "CIRCLE":
            d["punkty"] = [punkt(e.dxf.center)]
            d["promien"] = e.dxf.radius
        elif t == "TEXT":
            d["punkty"] = [punkt(e.dxf.insert)]
            d["wysokosc"] = e.dxf.height
            d["tekst"] = e.dxf.text
        wynik["encje"].append(d)
    json.dump(wynik, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
