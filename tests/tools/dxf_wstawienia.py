#!/usr/bin/python3
"""Writes with ezdxf a DXF file of one block holding one LWPOLYLINE of V vertices, inserted N times in a grid: a file
of a few hundred kilobytes whose inserts ask for N x V points. Usage: /usr/bin/python3 dxf_wstawienia.py OUT N V"""
import sys

import ezdxf


def main():
    cel, n, v = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    doc = ezdxf.new("R2000")
    blok = doc.blocks.new("B")
    blok.add_lwpolyline([(i % 100, i // 100 + (i % 2)) for i in range(v)])
    msp = doc.modelspace()
    for i in range(n):
        msp.add_blockref("B", (i % 100 * 120, i // 100 * 120))
    doc.saveas(cel)


if __name__ == "__main__":
    main()
