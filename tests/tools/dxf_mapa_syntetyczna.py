#!/usr/bin/env python3
# dxf_mapa_syntetyczna.py: writes a synthetic site map as an R2000 DXF file of about the given size (MB) for the
# import benchmark: streets, parcels, manhole circles, elevation texts, arcs, building lines, inserts of a few
# blocks and associative hatches, spread over a georeferenced sheet; reals with 16 significant digits, as CAD
# programs write them.
# --dense writes a site map of the same size with about half a million elements on a sheet of 2.2 km, most of them
# large enough to be painted when the whole sheet is fitted to the window: short streets, parcels, buildings, arcs
# and more block inserts.
# Usage: dxf_mapa_syntetyczna.py [--dense] <output.dxf> [size in MB, default 100]
#        [side of the sheet in metres, default 20000, with --dense 2200]
import random
import sys

X0, Y0 = 5540000.0, 5760000.0  # Polish grid coordinates in metres
LAYERS = ["ULICE", "DZIALKI", "BUDYNKI", "KANALIZACJA_SANITARNA", "KANALIZACJA_DESZCZOWA", "RZEDNE", "ZIELEN",
          "OPISY", "WODOCIAG", "GAZ"]


class Writer:
    def __init__(self, f):
        self.f = f
        self.buf = []
        self.handle = 0x100

    def rec(self, code, value):
        self.buf.append("%3d\n%s\n" % (code, value))

    def new_handle(self):
        self.handle += 1
        return "%X" % self.handle

    def flush(self):
        self.f.write("".join(self.buf))
        self.buf = []


def header(w, xmax, ymax):
    for c, v in [(0, "SECTION"), (2, "HEADER"), (9, "$ACADVER"), (1, "AC1015"), (9, "$DWGCODEPAGE"),
                 (3, "ANSI_1250"), (9, "$EXTMIN"), (10, "%.16g" % X0), (20, "%.16g" % Y0), (30, "0.0"),
                 (9, "$EXTMAX"), (10, "%.16g" % xmax), (20, "%.16g" % ymax), (30, "0.0"), (0, "ENDSEC")]:
        w.rec(c, v)
    w.rec(0, "SECTION")
    w.rec(2, "TABLES")
    w.rec(0, "TABLE")
    w.rec(2, "LTYPE")
    w.rec(70, 3)
    for name, dashes in [("CONTINUOUS", []), ("DASHED", [0.5, -0.25]), ("CENTER", [1.25, -0.25, 0.25, -0.25])]:
        w.rec(0, "LTYPE")
        w.rec(5, w.new_handle())
        w.rec(100, "AcDbSymbolTableRecord")
        w.rec(100, "AcDbLinetypeTableRecord")
        w.rec(2, name)
        w.rec(70, 0)
        w.rec(3, name.lower())
        w.rec(72, 65)
        w.rec(73, len(dashes))
        w.rec(40, sum(abs(d) for d in dashes))
        for d in dashes:
            w.rec(49, d)
            w.rec(74, 0)
    w.rec(0, "ENDTAB")
    w.rec(0, "TABLE")
    w.rec(2, "LAYER")
    w.rec(70, len(LAYERS))
    for i, name in enumerate(LAYERS):
        w.rec(0, "LAYER")
        w.rec(5, w.new_handle())
        w.rec(100, "AcDbSymbolTableRecord")
        w.rec(100, "AcDbLayerTableRecord")
        w.rec(2, name)
        w.rec(70, 0)
        w.rec(62, i + 1)
        w.rec(6, "CONTINUOUS")
    w.rec(0, "ENDTAB")
    w.rec(0, "ENDSEC")


def common(w, kind, layer, sub, color=None):
    h = w.new_handle()
    w.rec(0, kind)
    w.rec(5, h)
    w.rec(330, "1F")
    w.rec(100, "AcDbEntity")
    w.rec(8, layer)
    if color is not None:
        w.rec(62, color)
    w.rec(100, sub)
    return h


def blocks(w):
    w.rec(0, "SECTION")
    w.rec(2, "BLOCKS")
    for name in ["STUDNIA", "DRZEWO", "HYDRANT", "LATARNIA"]:
        w.rec(0, "BLOCK")
        w.rec(5, w.new_handle())
        w.rec(100, "AcDbEntity")
        w.rec(8, "0")
        w.rec(100, "AcDbBlockBegin")
        w.rec(2, name)
        w.rec(70, 0)
        w.rec(10, 0.0)
        w.rec(20, 0.0)
        w.rec(30, 0.0)
        common(w, "CIRCLE", "0", "AcDbCircle")
        w.rec(10, 0.0)
        w.rec(20, 0.0)
        w.rec(30, 0.0)
        w.rec(40, 0.6)
        for a, b, c, d in [(-0.6, 0, 0.6, 0), (0, -0.6, 0, 0.6)]:
            common(w, "LINE", "0", "AcDbLine")
            for code, v in [(10, a), (20, b), (30, 0.0), (11, c), (21, d), (31, 0.0)]:
                w.rec(code, v)
        common(w, "TEXT", "0", "AcDbText")
        for code, v in [(10, 0.8), (20, 0.8), (30, 0.0), (40, 0.5), (1, name[0])]:
            w.rec(code, v)
        w.rec(0, "ENDBLK")
        w.rec(5, w.new_handle())
        w.rec(100, "AcDbEntity")
        w.rec(8, "0")
        w.rec(100, "AcDbBlockEnd")
    w.rec(0, "ENDSEC")


def entities(w, target_bytes, f, span, dense=False):
    rnd = random.Random(12345)
    # Shares of the kinds (upper bounds of the draw) and street lengths; the dense map trades long streets for
    # block inserts, each of which becomes four elements.
    if dense:
        bounds = [0.33, 0.43, 0.60, 0.66, 0.80, 0.88, 0.97]
        street = (7, 22)
    else:
        bounds = [0.25, 0.37, 0.52, 0.62, 0.84, 0.90, 0.97]
        street = (10, 40)
    w.rec(0, "SECTION")
    w.rec(2, "ENTITIES")
    written = 0
    parcels = []
    while True:
        for _ in range(200):
            x = X0 + rnd.random() * span
            y = Y0 + rnd.random() * span
            r = rnd.random()
            if r < bounds[0]:  # building edges
                common(w, "LINE", "BUDYNKI", "AcDbLine")
                for code, v in [(10, x), (20, y), (30, 0.0), (11, x + rnd.uniform(-20, 20)),
                                (21, y + rnd.uniform(-20, 20)), (31, 0.0)]:
                    w.rec(code, "%.16g" % v)
            elif r < bounds[1]:  # streets
                n = rnd.randint(*street)
                common(w, "LWPOLYLINE", "ULICE", "AcDbPolyline", 8)
                w.rec(90, n)
                w.rec(70, 0)
                w.rec(43, 0.0)
                for i in range(n):
                    w.rec(10, "%.16g" % (x + 15 * i))
                    w.rec(20, "%.16g" % (y + rnd.uniform(-3, 3)))
                    if i % 7 == 3:
                        w.rec(42, "%.16g" % rnd.uniform(-0.4, 0.4))
            elif r < bounds[2]:  # parcels
                n = rnd.randint(4, 8)
                h = common(w, "LWPOLYLINE", "DZIALKI", "AcDbPolyline")
                parcels.append(h)
                w.rec(90, n)
                w.rec(70, 1)
                w.rec(43, 0.0)
                for i in range(n):
                    w.rec(10, "%.16g" % (x + 30 * (i % 2) + rnd.random()))
                    w.rec(20, "%.16g" % (y + 30 * (i // 2) + rnd.random()))
            elif r < bounds[3]:  # manhole circles
                common(w, "CIRCLE", "KANALIZACJA_SANITARNA", "AcDbCircle")
                for code, v in [(10, x), (20, y), (30, 0.0), (40, 0.6)]:
                    w.rec(code, "%.16g" % v)
            elif r < bounds[4]:  # elevation texts
                common(w, "TEXT", "RZEDNE", "AcDbText")
                for code, v in [(10, "%.16g" % x), (20, "%.16g" % y), (30, "0.0"), (40, "1.2"),
                                (1, "%.2f" % rnd.uniform(95, 140)), (50, "%.1f" % rnd.uniform(0, 90))]:
                    w.rec(code, v)
                w.rec(100, "AcDbText")
            elif r < bounds[5]:  # arcs
                common(w, "ARC", "ZIELEN", "AcDbCircle")
                for code, v in [(10, x), (20, y), (30, 0.0), (40, rnd.uniform(1, 30))]:
                    w.rec(code, "%.16g" % v)
                w.rec(100, "AcDbArc")
                w.rec(50, "%.16g" % rnd.uniform(0, 360))
                w.rec(51, "%.16g" % rnd.uniform(0, 360))
            elif r < bounds[6]:  # block inserts
                common(w, "INSERT", "OPISY", "AcDbBlockReference")
                w.rec(2, rnd.choice(["STUDNIA", "DRZEWO", "HYDRANT", "LATARNIA"]))
                for code, v in [(10, x), (20, y), (30, 0.0), (41, 1.0), (42, 1.0), (50, rnd.uniform(0, 360))]:
                    w.rec(code, "%.16g" % v)
            elif parcels:  # associative hatch of a parcel
                common(w, "HATCH", "ZIELEN", "AcDbHatch", 3)
                for code, v in [(10, 0.0), (20, 0.0), (30, 0.0), (210, 0.0), (220, 0.0), (230, 1.0),
                                (2, "SOLID"), (70, 1), (71, 1), (91, 1), (92, 7), (72, 0), (73, 1), (93, 4)]:
                    w.rec(code, v)
                for i in range(4):
                    w.rec(10, "%.16g" % (x + 30 * (i % 2)))
                    w.rec(20, "%.16g" % (y + 30 * (i // 2)))
                w.rec(97, 1)
                w.rec(330, parcels[-1])
                for code, v in [(75, 0), (76, 1), (98, 0)]:
                    w.rec(code, v)
        written += sum(len(s) for s in w.buf)
        w.flush()
        if written >= target_bytes:
            break
    w.rec(0, "ENDSEC")
    w.rec(0, "EOF")
    w.flush()


def main():
    args = [a for a in sys.argv[1:] if a != "--dense"]
    dense = len(args) < len(sys.argv) - 1
    out = args[0]
    mb = float(args[1]) if len(args) > 1 else 100.0
    span = float(args[2]) if len(args) > 2 else (2200.0 if dense else 20000.0)
    with open(out, "w", encoding="ascii", newline="\n") as f:
        w = Writer(f)
        header(w, X0 + span, Y0 + span)
        blocks(w)
        w.flush()
        entities(w, int(mb * 1e6), f, span, dense)


if __name__ == "__main__":
    main()
