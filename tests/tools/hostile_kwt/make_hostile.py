#!/usr/bin/env python3
# make_hostile.py: writes the hostile and broken project archives of the network tests with Python's zipfile
# into tests/fixtures/network/hostile/. Each holds a good-looking "Projekt.kw" unless its name says otherwise.
import os
import stat
import zipfile

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "..", "..", "fixtures", "network", "hostile")
os.makedirs(out, exist_ok=True)

MEMBER = b"KWT-NV : Projekt\r\nStudnie\r\n0\r\nPodklad\r\nBrak\r\n0\r\n"


def archive(name, entries):
    """entries: (name, bytes, unix mode or None)"""
    with zipfile.ZipFile(os.path.join(out, name), "w", zipfile.ZIP_DEFLATED) as z:
        for entry, data, mode in entries:
            info = zipfile.ZipInfo(entry, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            if mode is not None:
                info.external_attr = mode << 16
                info.create_system = 3
            z.writestr(info, data)


archive("traversal.kwt", [("Projekt.kw", MEMBER, None), ("../zly.stp", b"x", None)])
archive("absolute.kwt", [("Projekt.kw", MEMBER, None), ("/tmp/kwt-zly.stp", b"x", None)])
archive("subfolder.kwt", [("Projekt.kw", MEMBER, None), ("TypyStudni/a.stp", b"x", None)])
archive("backslash.kwt", [("Projekt.kw", MEMBER, None), ("..\\zly.stp", b"x", None)])
archive("link.kwt", [("Projekt.kw", MEMBER, None), ("link.stp", b"/etc/passwd", stat.S_IFLNK | 0o777)])
archive("folder.kwt", [("Projekt.kw", MEMBER, None), ("folder/", b"", stat.S_IFDIR | 0o755)])
archive("no_member.kwt", [("a.stp", b"x", None), ("Projekt.kwt", MEMBER, None)])
archive("bad_member.kwt", [("a.stp", b"x", None), ("Projekt.kw", MEMBER.replace(b"\r\n0\r\nPodklad", b"\r\nzero\r\nPodklad"), None)])
with open(os.path.join(out, "not_a_zip.kwt"), "wb") as f:
    f.write(MEMBER)
print("wrote", sorted(os.listdir(out)))
