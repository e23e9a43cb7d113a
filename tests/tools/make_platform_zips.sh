#!/usr/bin/env bash
# make_platform_zips.sh: regenerates the ZIP fixtures of the platform suite with Info-ZIP zip and Python's zipfile.
# Usage: tests/tools/make_platform_zips.sh (from anywhere); writes tests/fixtures/platform/*.zip.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/fixtures/platform"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export LC_ALL=C.UTF-8
cd "$work"

# Info-ZIP: a Polish file name stored as the local (UTF-8) bytes.
mkdir polish && printf 'Łódź\r\n' > polish/Łódź.stp && printf 'projekt\r\n' > polish/plain.kw
(cd polish && rm -f "$out/infozip_polish.zip" && zip -q -X "$out/infozip_polish.zip" Łódź.stp plain.kw)

# Info-ZIP: a symbolic link stored as a link (-y) beside a plain member.
mkdir link && printf 'ok\r\n' > link/ok.stp && ln -s /etc/passwd link/link.stp
(cd link && rm -f "$out/infozip_link.zip" && zip -q -X -y "$out/infozip_link.zip" ok.stp link.stp)

# Info-ZIP: a tree with folder entries, as the program's data archive holds.
mkdir -p tree/TypyStudni tree/Temp && printf 'typ\r\n' > tree/TypyStudni/DN1000.stp && printf 'x\r\n' > tree/top.txt
(cd tree && rm -f "$out/infozip_tree.zip" && zip -q -X -r "$out/infozip_tree.zip" TypyStudni Temp top.txt)

# Python's zipfile: a UTF-8 flagged name, and a CP1250 name without the flag (as old Windows tools wrote).
python3 - "$out" <<'PY'
import sys, zipfile
out = sys.argv[1]
with zipfile.ZipFile(out + "/python_polish.zip", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr(zipfile.ZipInfo("Łódź.stp", (2020, 1, 1, 0, 0, 0)), "Łódź\r\n".encode())
class Cp1250Info(zipfile.ZipInfo):
    def _encodeFilenameFlags(self):
        return self.filename.encode("cp1250"), self.flag_bits
with zipfile.ZipFile(out + "/python_cp1250.zip", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr(Cp1250Info("Łódź.stp", (2020, 1, 1, 0, 0, 0)), "Łódź\r\n".encode())
PY
