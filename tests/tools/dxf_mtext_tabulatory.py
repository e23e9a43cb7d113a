#!/usr/bin/env python3
"""Writes a DXF file whose block holds one MTEXT of "a<TAB>" repeated, 0.001 wide, inserted many times: the
reader's tab becomes four blanks and each blank a line of its own, so every copy makes four lines per tab.

    dxf_mtext_tabulatory.py OUT [TABS] [INSERTS] [BYTE]

BYTE (default 9, the tab) is the control byte written after each "a"."""
import sys


def main():
    out = sys.argv[1]
    tabs = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    inserts = int(sys.argv[3]) if len(sys.argv) > 3 else 770
    byte = int(sys.argv[4]) if len(sys.argv) > 4 else 9
    text = ("a" + chr(byte)) * tabs
    parts = ["0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n10\n0\n20\n0\n",
             "0\nMTEXT\n8\n0\n10\n0\n20\n0\n40\n100\n41\n0.001\n1\n" + text + "\n",
             "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"]
    parts += ["0\nINSERT\n2\nB\n10\n0\n20\n0\n"] * inserts
    parts.append("0\nENDSEC\n0\nEOF\n")
    with open(out, "wb") as f:
        f.write("".join(parts).encode("ascii"))


if __name__ == "__main__":
    main()
