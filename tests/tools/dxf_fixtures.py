#!/usr/bin/python3
# dxf_fixtures.py: writes the DXF test files of tests/fixtures/dxf with python3-ezdxf, and beside each file an
# oracle (<name>.json) with what ezdxf reads from it: entity counts per kind and block, insert expansion,
# bulge arcs, decoded texts and extents. Run: /usr/bin/python3 tests/tools/dxf_fixtures.py
import json
import math
import os
import sys
from collections import Counter

import ezdxf
import ezdxf.bbox
from ezdxf import path as ezpath
from ezdxf.addons import r12writer
from ezdxf.math import bulge_to_arc

ezdxf.options.write_fixed_meta_data_for_testing = True

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "dxf")
KINDS = ["POINT", "LINE", "XLINE", "RAY", "POLYLINE", "LWPOLYLINE", "LEADER", "SOLID", "MLINE", "SPLINE", "ARC",
         "CIRCLE", "ELLIPSE", "TEXT", "MTEXT", "HATCH", "DIMENSION", "INSERT"]


def counts(entities):
    c = Counter(e.dxftype() for e in entities)
    return {k: c.get(k, 0) for k in KINDS}


def xy(v):
    return [round(float(v[0]), 9), round(float(v[1]), 9)]


def virtual(insert):
    """The entities of one INSERT placed in the drawing (nested inserts are not expanded)."""
    out = {"LINE": [], "CIRCLE": [], "ARC": [], "TEXT": [], "name": insert.dxf.name,
           "sx": insert.dxf.xscale, "sy": insert.dxf.yscale}
    for e in insert.virtual_entities():
        t = e.dxftype()
        if t == "LINE":
            out["LINE"].append(xy(e.dxf.start) + xy(e.dxf.end))
        elif t == "CIRCLE":
            out["CIRCLE"].append(xy(e.dxf.center) + [e.dxf.radius])
        elif t == "ARC":
            out["ARC"].append(xy(e.dxf.center) + [e.dxf.radius, e.dxf.start_angle % 360, e.dxf.end_angle % 360])
        elif t == "TEXT":
            out["TEXT"].append(xy(e.dxf.insert))
    return out


def extents(entities):
    skip = {"TEXT", "MTEXT", "HATCH", "XLINE", "RAY", "DIMENSION", "INSERT", "POINT", "SPLINE", "LEADER", "MLINE"}
    box = ezdxf.bbox.extents([e for e in entities if e.dxftype() not in skip])
    for e in entities:  # the reader takes text insertion points and points into its extents
        if e.dxftype() in ("TEXT", "MTEXT"):
            box.extend([e.dxf.insert])
        elif e.dxftype() == "POINT":
            box.extend([e.dxf.location])
    return xy(box.extmin) + xy(box.extmax) if box.has_data else None


def block_names_in_file(path):
    """Names of the BLOCK records of the file (ezdxf adds layout blocks that a minimal file does not have)."""
    with open(path, "rb") as f:
        lines = f.read().replace(b"\r\n", b"\n").split(b"\n")
    names = []
    for i in range(0, len(lines) - 1, 2):
        if lines[i].strip() == b"0" and lines[i + 1] == b"BLOCK":
            names.append(i)
    return names


def oracle(doc, name, extra=None):
    msp = doc.modelspace()
    top = list(msp) + list(doc.layout("Layout1")) if "Layout1" in doc.layouts else list(msp)
    o = {
        "top": counts(top),
        "layers": [[l.dxf.name, l.dxf.color if l.is_on() else -abs(l.dxf.color)] for l in doc.layers],
        # Layout blocks hold their entities in the ENTITIES section, not in BLOCKS.
        "blocks": {b.name: counts([] if b.is_any_layout else b) for b in doc.blocks},
        "block_records": len(block_names_in_file(doc.filename)),
        "inserts": [virtual(i) for i in msp.query("INSERT") if i.dxf.name in doc.blocks],
        "texts": [t.dxf.text for t in msp.query("TEXT")],
        "mtexts": [m.text for m in msp.query("MTEXT")],
        "bulges": [],
        "extents": extents(msp),
        "header_extents": xy(doc.header.get("$EXTMIN", (1e20, 1e20))) + xy(doc.header.get("$EXTMAX", (-1e20, -1e20))),
        "acadver": doc.header.get("$ACADVER", ""),
        "linetypes": {lt.dxf.name: [float(t.value) for t in lt.pattern_tags.tags if t.code == 49]
                      for lt in doc.linetypes},
    }
    for p in msp.query("LWPOLYLINE"):
        pts = list(p.get_points("xyb"))
        arcs = []
        for i, (x, y, b) in enumerate(pts):
            if b != 0 and i + 1 < len(pts):
                c, a0, a1, r = bulge_to_arc((x, y), pts[i + 1][:2], b)
                arcs.append(xy(c) + [r])
        o["bulges"].append(arcs)
    if extra:
        o.update(extra)
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(o, f, ensure_ascii=False, indent=1, sort_keys=True)


def set_extents(doc):
    box = ezdxf.bbox.extents(e for e in doc.modelspace() if e.dxftype() not in ("XLINE", "RAY", "SPLINE")
                             and not (e.dxftype() == "INSERT" and e.dxf.name not in doc.blocks))
    doc.header["$EXTMIN"] = (box.extmin.x, box.extmin.y, 0)
    doc.header["$EXTMAX"] = (box.extmax.x, box.extmax.y, 0)
    return box


def patch_extents(path, box):
    """ezdxf writes the extents as 1e+20 / -1e+20 (unset); give the file real ones."""
    with open(path, "rb") as f:
        data = f.read()
    for name, v in ((b"$EXTMIN", box.extmin), (b"$EXTMAX", box.extmax)):
        old = name + b"\n 10\n%s\n 20\n%s\n" % ((b"1e+20",) * 2 if name == b"$EXTMIN" else (b"-1e+20",) * 2)
        new = name + b"\n 10\n%r\n 20\n%r\n" % (float(v.x), float(v.y))
        assert old in data, old
        data = data.replace(old, new, 1)
    with open(path, "wb") as f:
        f.write(data)


def r12_full():
    doc = ezdxf.new("R12", setup=True)
    doc.header["$DWGCODEPAGE"] = "ANSI_1250"
    doc.layers.add("Ulice", color=1)
    doc.layers.add("Dzialki", color=3)
    doc.layers.add("Wylaczona", color=5).off()
    doc.layers.add("BLOCK", color=4)  # a value line "BLOCK" that opens no block
    doc.linetypes.add("JEDNA", pattern=[0.5, 0.5], description="jedna kreska")
    msp = doc.modelspace()
    msp.add_point((5, 5), dxfattribs={"layer": "Ulice"})
    msp.add_line((0, 0), (100, 0), dxfattribs={"layer": "Ulice", "linetype": "DASHED", "color": 5,
                                               "ltscale": 2.0, "thickness": 30})
    msp.add_line((0, 10), (100, 10), dxfattribs={"layer": "Dzialki"})
    msp.add_polyline2d([(0, 20, 0.5), (20, 20, -1), (40, 20, 0), (40, 40, 0)], format="xyb",
                       dxfattribs={"layer": "Dzialki", "color": 2}).close(True)
    msp.add_polyline3d([(0, 50, 1), (10, 50, 2), (10, 60, 3)])
    msp.add_solid([(50, 50), (60, 50), (50, 60), (60, 60)])
    msp.add_solid([(70, 50), (80, 50), (75, 60)])
    msp.add_arc((50, 80), 10, 350, 10)
    msp.add_arc((80, 80), 5, 45, 45)
    msp.add_circle((20, 80), 7.5, dxfattribs={"color": 256})
    msp.add_text("Łódź żółw", dxfattribs={"insert": (0, 100), "height": 2.5, "rotation": 90, "oblique": 15})
    msp.add_text("ma%%179y", dxfattribs={"insert": (10, 100), "height": 2})
    blk = doc.blocks.new("ZNAK", base_point=(1, 1))
    blk.add_line((0, 0), (10, 0))
    blk.add_arc((0, 0), 5, 0, 90)
    blk.add_circle((5, 5), 2)
    blk.add_text("Świetlik", dxfattribs={"insert": (1, 2), "height": 1})
    blk.add_polyline2d([(0, 0, 1), (4, 0, 0), (4, 4, 0)], format="xyb")
    blk.add_attdef("NR", (0, -2), dxfattribs={"height": 1})
    zew = doc.blocks.new("ZEWN")
    zew.add_line((0, 0), (0, 5))
    zew.add_blockref("ZNAK", (3, 3))
    msp.add_blockref("ZNAK", (100, 50), dxfattribs={"xscale": 2, "yscale": 2, "rotation": 90})
    msp.add_blockref("ZNAK", (120, 50))
    for i in range(3):
        msp.add_blockref("ZNAK", (140 + 20 * i, 50), dxfattribs={"rotation": 30 * i})
    msp.add_blockref("ZNAK", (200, 50), dxfattribs={"xscale": 2, "yscale": 3})
    msp.add_blockref("ZNAK", (220, 50), dxfattribs={"xscale": -1, "yscale": 1})
    msp.add_blockref("ZEWN", (250, 50))
    msp.add_blockref("BRAK", (260, 50))
    ins = msp.add_blockref("ZNAK", (280, 50))
    ins.add_attrib("NR", "S1", (280, 48))
    msp.add_linear_dim(base=(0, -20), p1=(0, -10), p2=(50, -10)).render()
    set_extents(doc)
    return doc


def r2000():
    doc = ezdxf.new("R2000", setup=True)
    doc.header["$DWGCODEPAGE"] = "ANSI_1250"
    doc.layers.add("Kanal", color=30)
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0, 0, 0, 1), (10, 0, 0, 0, -0.5), (20, 0, 0, 0, 2), (30, 5, 0, 0, 0)],
                       format="xyseb", dxfattribs={"layer": "Kanal", "lineweight": 35})
    p = msp.add_lwpolyline([(0, 20), (10, 20), (10, 30)], dxfattribs={"color": 256})
    p.closed = True
    p2 = msp.add_lwpolyline([(20, 20), (30, 20), (30, 30)], dxfattribs={"linetype": "DASHED"})
    p2.dxf.flags = 129
    msp.add_lwpolyline([(40, 20), (50, 20)]).dxf.flags = 128
    msp.add_xline((5, 5), (1, 0))
    msp.add_xline((5, 5), (0.6, 0.8))
    msp.add_ray((5, 5), (0, -1))
    msp.add_leader([(60, 0), (70, 10), (80, 10)])
    msp.add_mline([(0, 40), (20, 40), (20, 60)])
    msp.add_ellipse((60, 40), major_axis=(6, 8), ratio=0.5)
    msp.add_spline([(0, 70), (10, 72), (20, 69), (30, 80)])
    msp.add_spline([(40, 70), (50, 75)])
    msp.add_open_spline([(60, 70), (65, 80), (70, 70), (75, 80)])
    msp.add_mtext("\\fArial|b0|i0;Rura\\Pdruga linia", dxfattribs={"insert": (0, 90), "char_height": 2.5,
                                                                   "attachment_point": 5})
    msp.add_mtext("Kolor siedem", dxfattribs={"insert": (0, 95), "char_height": 2, "color": 7,
                                              "text_direction": (0, 1, 0)})
    long_text = " ".join("słowo%03d" % i for i in range(60))
    msp.add_mtext(long_text, dxfattribs={"insert": (0, 100), "char_height": 1, "width": 80})
    msp.add_text("Zażółć gęślą jaźń", dxfattribs={"insert": (0, 110), "height": 2})
    # Boundaries of associative hatches.
    b1 = msp.add_lwpolyline([(100, 0), (120, 0), (120, 20), (100, 20)], dxfattribs={"closed": True})
    b2 = msp.add_circle((140, 10), 8)
    b3 = msp.add_line((160, 0), (180, 0))
    b4 = msp.add_arc((170, 0), 10, 0, 180)
    b5 = msp.add_ellipse((200, 10), major_axis=(10, 0), ratio=0.5)
    h1 = msp.add_hatch(color=3)
    path = h1.paths.add_polyline_path([(100, 0), (120, 0), (120, 20), (100, 20)], is_closed=True)
    h1.associate(path, [b1])
    h2 = msp.add_hatch(color=1)
    h2.set_pattern_fill("ANSI31", scale=0.5)
    ep = h2.paths.add_edge_path()
    ep.add_arc((140, 10), 8, 0, 360)
    h2.associate(ep, [b2])
    h3 = msp.add_hatch()
    h3.set_pattern_fill("NET3")
    ep3 = h3.paths.add_edge_path()
    ep3.add_line((160, 0), (180, 0))
    ep3.add_arc((170, 0), 10, 0, 180)
    h3.associate(ep3, [b3, b4])
    h4 = msp.add_hatch()
    h4.set_pattern_fill("BRICK")
    ep4 = h4.paths.add_edge_path()
    ep4.add_ellipse((200, 10), (10, 0), 0.5)
    h4.associate(ep4, [b5])
    h5 = msp.add_hatch(color=5)  # not associative
    h5.paths.add_polyline_path([(0, -20), (10, -20), (10, -10)], is_closed=True)
    blk = doc.blocks.new("KRESKA")
    blk.add_line((0, 0), (1, 1))
    bh = blk.add_hatch()
    bh.paths.add_polyline_path([(0, 0), (1, 0), (1, 1)], is_closed=True)
    blk.add_xline((0, 0), (1, 0))
    blk.add_spline([(0, 0), (1, 1), (2, 0), (3, 1)])
    msp.add_blockref("KRESKA", (250, 0))
    doc.layout("Layout1").add_line((0, 0), (1, 1))
    return doc, set_extents(doc)


def r2018():
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    msp.add_text("Łódź 123.45", dxfattribs={"insert": (10, 10), "height": 2})
    msp.add_mtext("Studnia Ś1\\Pźródło", dxfattribs={"insert": (10, 20), "char_height": 2})
    msp.add_line((0, 0), (50, 30))
    blk = doc.blocks.new("OPIS")
    blk.add_text("żuraw", dxfattribs={"insert": (0, 0), "height": 1})
    msp.add_blockref("OPIS", (30, 30))
    return doc


def r12_minimal(path):
    with r12writer(path) as w:
        w.add_line((0, 0), (10, 0))
        w.add_circle((5, 5), 2.5)
        w.add_arc((5, 5), 3, 0, 90)
        w.add_polyline_2d([(0, 10, 0), (10, 10, 1), (10, 20, 0)], format="xyb")
        w.add_polyline([(0, 30, 0), (10, 30, 0), (10, 40, 0)])
        w.add_point((3, 3))
        w.add_solid([(20, 0), (30, 0), (20, 10), (30, 10)])
        w.add_text("Rura 200", insert=(0, 50), height=2.0)


def r12_minimal_oracle(path):
    doc = ezdxf.readfile(path, encoding="cp1250")
    o = {"polylines": [], "layers": []}  # the file has no tables
    for e in doc.modelspace():
        if e.dxftype() == "POLYLINE":
            o["polylines"].append([xy(v.dxf.location) + [v.dxf.bulge] for v in e.vertices])
    oracle(doc, "f02_r12min", o)


def to_crlf(src, dst):
    with open(src, "rb") as f:
        data = f.read()
    with open(dst, "wb") as f:
        f.write(data.replace(b"\n", b"\r\n"))


def unpadded(src, dst):
    with open(src, "rb") as f:
        lines = f.read().split(b"\n")
    for i in range(0, len(lines) - 1, 2):
        lines[i] = lines[i].strip()
    with open(dst, "wb") as f:
        f.write(b"\n".join(lines))


def write_text(name, text):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(text.encode("cp1250"))


def malformed():
    def rec(pairs):
        return "".join("%3d\n%s\n" % (c, v) for c, v in pairs)

    head = [(0, "SECTION"), (2, "ENTITIES")]
    tail = [(0, "ENDSEC"), (0, "EOF")]
    line = [(0, "LINE"), (8, "0"), (10, "1"), (20, "2"), (11, "3"), (21, "4")]
    write_text("bad_kod.dxf", rec(head + line) + "1O\nLINE\n" + rec(tail))
    write_text("bad_real.dxf", rec(head + line + [(0, "LINE"), (10, "1,5"), (20, "2")] + line + tail))
    write_text("bad_nieparzysta.dxf", rec(head + line + tail) + "  0\n")
    write_text("bad_ltype.dxf", rec([(0, "SECTION"), (2, "TABLES"), (0, "TABLE"), (2, "LTYPE"), (70, "1"),
                                     (0, "LTYPE"), (2, "KRESKA"), (49, "0.5"), (49, "-0.25")]))
    write_text("bad_przed.dxf", rec([(10, "5"), (20, "6"), (62, "3"), (330, "1F"), (92, "1"), (97, "2"),
                                     (42, "1"), (0, "SECTION"), (2, "ENTITIES")] + line + tail))
    lies = [(0, "HATCH"), (5, "A0"), (8, "0"), (2, "SOLID"), (91, "1"), (92, "1"), (97, "2"), (330, "B1"),
            (330, "B2"), (330, "B3"), (92, "1"), (97, "1"), (330, "B4"),
            (0, "HATCH"), (91, "-1"), (92, "1"), (97, "-5"), (330, "B1"),
            (0, "HATCH"), (91, "2000000000"), (92, "1"), (97, "2000000000"), (330, "B1"),
            (0, "LWPOLYLINE"), (20, "7"), (42, "1"), (10, "1"), (20, "2"), (10, "3"), (20, "4"),
            (0, "MLINE"), (13, "1"), (23, "1"), (11, "1"), (21, "1"), (13, "0"), (23, "1"),
            (0, "SPLINE"), (74, "99"), (11, "0"), (21, "0"), (11, "1"), (21, "1"), (11, "2"), (21, "0"),
            (0, "SPLINE"), (74, "-3"), (21, "4"),
            (0, "VERTEX"), (10, "9"), (20, "9"),
            (0, "LINE"), (5, "B1"), (10, "0"), (20, "0"), (11, "1"), (21, "0"),
            (0, "LINE"), (5, "B2"), (10, "0"), (20, "1"), (11, "1"), (21, "1"),
            (0, "LINE"), (5, "B4"), (10, "0"), (20, "2"), (11, "1"), (21, "2"),
            (0, "ARC"), (10, "0"), (20, "0"), (40, "1"), (50, "1e300"), (51, "-1e300"),
            (0, "TEXT"), (1, "x"), (40, "1e307"), (50, "-7200.5")]
    write_text("bad_liczby.dxf", rec(head + lies + tail))
    write_text("bad_pusty.dxf", "")


# Entities in object coordinate systems: mirrored (0, 0, -1) and tilted, at top level and in blocks, and inserts
# in such systems. Every entity has a colour of its own; the oracle gives, per colour, the world points (x, y) of
# ezdxf's own OCS-to-WCS conversion (make_path on the entity or on the insert's virtual entities), densely.
MIRROR = (0, 0, -1)
TILT = (0.3, -0.2, 0.93)
TILT2 = (-0.5, 0.6, 0.62)


def ocs_doc():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    # Top level.
    msp.add_lwpolyline([(20, 5, 0, 0, 0.5), (30, 5, 0, 0, 0), (30, 15, 0, 0, -1), (25, 20, 0, 0, 0)], format="xyseb",
                       dxfattribs={"color": 1, "extrusion": MIRROR})
    lw = msp.add_lwpolyline([(20, 5, 0, 0, 0.5), (30, 5, 0, 0, 0), (30, 15, 0, 0, 0)], format="xyseb",
                            dxfattribs={"color": 2, "extrusion": TILT, "elevation": 5})
    lw.closed = True
    msp.add_circle((12, 8), 3, dxfattribs={"color": 3, "extrusion": MIRROR})
    c = msp.add_circle((12, 8), 3, dxfattribs={"color": 4, "extrusion": TILT})
    c.dxf.center = (12, 8, 4)
    msp.add_arc((40, 10), 5, 30, 120, dxfattribs={"color": 5, "extrusion": MIRROR})
    msp.add_arc((40, 10), 5, 300, 80, dxfattribs={"color": 6, "extrusion": TILT2})
    msp.add_arc((55, 10), 4, 0, 360, dxfattribs={"color": 8, "extrusion": MIRROR})
    # Ellipses: world centre and axis, the extrusion gives the minor axis (the axis lies in the tilted plane).
    n = ezdxf.math.Vec3(TILT).normalize()
    axis = n.cross((0, 0, 1)).normalize(6)
    msp.add_ellipse((70, 10, 0), major_axis=axis, ratio=0.5, dxfattribs={"color": 9, "extrusion": TILT})
    msp.add_ellipse((85, 10, 0), major_axis=(4, 3, 0), ratio=0.4, dxfattribs={"color": 11, "extrusion": MIRROR})
    msp.add_solid([(20, 30), (30, 30), (20, 36), (30, 38)], dxfattribs={"color": 12, "extrusion": MIRROR})
    pl = msp.add_polyline2d([(40, 30, 1), (50, 30, 0), (50, 40, 0)], format="xyb",
                            dxfattribs={"color": 13, "extrusion": MIRROR})
    pl.close(True)
    msp.add_text("lustro", dxfattribs={"color": 14, "insert": (60, 30), "height": 2, "rotation": 30,
                                      "extrusion": MIRROR})
    msp.add_text("ukos", dxfattribs={"color": 15, "insert": (70, 30, 2), "height": 2, "extrusion": TILT})
    # Blocks: plain entities inserted in mirrored and tilted systems, and entities with their own mirror.
    a = doc.blocks.new("ZWYKLY", base_point=(1, 1))
    a.add_line((0, 0), (6, 0), dxfattribs={"color": 21})
    a.add_circle((3, 3), 2, dxfattribs={"color": 22})
    a.add_arc((0, 0), 4, 10, 100, dxfattribs={"color": 23})
    a.add_lwpolyline([(0, 5), (5, 5), (5, 8)], dxfattribs={"color": 24})
    a.add_text("B", dxfattribs={"color": 25, "insert": (2, 1), "height": 1})
    b = doc.blocks.new("ZWYKLY2")
    b.add_line((0, 0), (6, 0), dxfattribs={"color": 31})
    b.add_circle((3, 3), 2, dxfattribs={"color": 32})
    b.add_arc((0, 0), 4, 10, 100, dxfattribs={"color": 33})
    b.add_lwpolyline([(0, 5), (5, 5), (5, 8)], dxfattribs={"color": 34})
    m = doc.blocks.new("LUSTRZANY")
    m.add_circle((4, 2), 1.5, dxfattribs={"color": 41, "extrusion": MIRROR})
    m.add_lwpolyline([(1, 1), (6, 1), (6, 4)], dxfattribs={"color": 42, "extrusion": MIRROR})
    m.add_arc((3, 3), 2, 20, 160, dxfattribs={"color": 43, "extrusion": MIRROR})
    msp.add_blockref("ZWYKLY", (100, 50), dxfattribs={"extrusion": MIRROR, "rotation": 30, "xscale": 2,
                                                       "yscale": 2})
    ins = msp.add_blockref("ZWYKLY2", (100, 80), dxfattribs={"extrusion": TILT2, "rotation": 20})
    ins.dxf.insert = (100, 80, 3)
    msp.add_blockref("LUSTRZANY", (130, 50), dxfattribs={"rotation": 45})
    msp.add_blockref("LUSTRZANY", (150, 50), dxfattribs={"extrusion": MIRROR})
    return doc


def ocs_oracle(doc, name):
    msp = doc.modelspace()
    points = {}
    texts = []

    def add(e):
        col = str(e.dxf.color)
        if e.dxftype() == "TEXT":
            p = e.ocs().to_wcs(e.dxf.insert)
            texts.append([e.dxf.color, round(p.x, 9), round(p.y, 9)])
            return
        pts = list(ezpath.make_path(e).flattening(0.001))
        points.setdefault(col, []).append([[round(v.x, 9), round(v.y, 9)] for v in pts])

    for e in msp:
        if e.dxftype() == "INSERT":
            for v in e.virtual_entities():
                add(v)
        else:
            add(e)
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"points": points, "texts": texts}, f, indent=0, sort_keys=True)


def eof_variants(src):
    """The same drawing with a blank line after EOF, with junk after EOF, and cut short inside an entity."""
    with open(src, "rb") as f:
        data = f.read()
    assert data.endswith(b"  0\nEOF\n")
    base = os.path.splitext(src)[0]
    with open(base + "_pusta_linia.dxf", "wb") as f:
        f.write(data + b"\n")
    with open(base + "_smieci.dxf", "wb") as f:
        f.write(data + b"\x00\x1a to nie jest DXF\nBLOCK\n12\n")
    # Cut after the group code 21 of the last LINE: the file ends with a code line without its value.
    cut = data.index(b"\n 21\n", data.rindex(b"\nLINE\n")) + len(b"\n 21\n")
    with open(base + "_uciety.dxf", "wb") as f:
        f.write(data[:cut])


def eof_doc():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0))
    msp.add_circle((5, 5), 2)
    blk = doc.blocks.new("ZNAK")
    blk.add_line((0, 0), (1, 1))
    msp.add_blockref("ZNAK", (20, 20))
    msp.add_text("Koniec", dxfattribs={"insert": (0, 10), "height": 1})
    msp.add_line((0, 20), (30, 25))
    return doc


def r2018_more():
    """An MTEXT with columns (an embedded object, group 101), a polyface mesh, full-circle arcs."""
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    msp.add_mtext_static_columns(["Pierwsza kolumna", "Druga"], 30, 2, 50,
                                 dxfattribs={"char_height": 2.5, "insert": (100, 200)})
    msp.add_mtext("Bez kolumn", dxfattribs={"char_height": 1.5, "insert": (100, 150)})
    pf = msp.add_polyface()
    pf.append_faces([[(110, 110, 0), (120, 110, 0), (120, 120, 0)], [(120, 120, 0), (110, 120, 0), (110, 110, 0)]])
    msp.add_arc((150, 150), 5, 0, 360)
    msp.add_arc((170, 150), 5, 90, 450)
    return doc


def r2018_more_oracle(doc, name):
    msp = doc.modelspace()
    o = {"mtexts": [[round(m.dxf.insert.x, 9), round(m.dxf.insert.y, 9), m.dxf.char_height]
                    for m in msp.query("MTEXT")],
         "polyface": [[xy(v.dxf.location) for v in p.vertices if not v.is_face_record]
                      for p in msp.query("POLYLINE")],
         "arcs": [[xy(a.dxf.center) + [a.dxf.radius], xy(a.start_point), xy(a.end_point)]
                  for a in msp.query("ARC")]}
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(o, f, indent=1, sort_keys=True)


def import_docs():
    """A header whose extents lie inside the drawing (the map's minimum lands below zero), and a drawing of points
    alone (nothing the program draws)."""
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_line((0, 0), (50, 40))
    msp.add_circle((30, 30), 5)
    doc.header["$EXTMIN"] = (10, 10, 0)
    doc.header["$EXTMAX"] = (40, 30, 0)
    path = os.path.join(OUT, "f11_zasieg.dxf")
    doc.saveas(path)
    patch_extents(path, ezdxf.bbox.BoundingBox([(10, 10), (40, 30)]))
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for i in range(5):
        msp.add_point((i, 2 * i))
    doc.saveas(os.path.join(OUT, "f12_punkty.dxf"))


def main():
    os.makedirs(OUT, exist_ok=True)
    doc = r12_full()
    doc.encoding = "cp1250"  # written into $DWGCODEPAGE on save (the header variable alone is overwritten)
    path = os.path.join(OUT, "f01_r12.dxf")
    doc.saveas(path, encoding="cp1250")
    oracle(ezdxf.readfile(path, encoding="cp1250"), "f01_r12")
    to_crlf(path, os.path.join(OUT, "f06_crlf.dxf"))
    unpadded(path, os.path.join(OUT, "f07_unpadded.dxf"))

    path = os.path.join(OUT, "f02_r12min.dxf")
    r12_minimal(path)
    r12_minimal_oracle(path)

    doc, box = r2000()
    doc.encoding = "cp1250"
    path = os.path.join(OUT, "f03_r2000.dxf")
    doc.saveas(path, encoding="cp1250")
    patch_extents(path, box)
    oracle(ezdxf.readfile(path, encoding="cp1250"), "f03_r2000")

    doc = r2018()
    path = os.path.join(OUT, "f04_r2018.dxf")
    doc.saveas(path)
    oracle(ezdxf.readfile(path), "f04_r2018")
    doc.saveas(os.path.join(OUT, "f05_bin.dxf"), fmt="bin")

    doc = ocs_doc()
    path = os.path.join(OUT, "f08_ocs.dxf")
    doc.saveas(path)
    ocs_oracle(ezdxf.readfile(path), "f08_ocs")

    path = os.path.join(OUT, "f09_eof.dxf")
    eof_doc().saveas(path)
    oracle(ezdxf.readfile(path), "f09_eof")
    eof_variants(path)

    doc = r2018_more()
    path = os.path.join(OUT, "f10_r2018.dxf")
    doc.saveas(path)
    r2018_more_oracle(ezdxf.readfile(path), "f10_r2018")

    import_docs()

    malformed()
    pal = {str(i): "%06X" % ezdxf.colors.aci2rgb(i).__int__() if False else list(ezdxf.colors.aci2rgb(i))
           for i in range(1, 256)}
    with open(os.path.join(OUT, "paleta_ezdxf.json"), "w") as f:
        json.dump(pal, f, indent=0, sort_keys=True)


if __name__ == "__main__":
    sys.exit(main())
