#!/usr/bin/env bash
# make_configuration_zips.sh: regenerates the configuration-file fixtures of the network suite with Info-ZIP zip and
# Python's zipfile, from the shipped template member data/Formularze/Studnia DN600.st.
# Usage: tests/tools/make_configuration_zips.sh (from anywhere); writes tests/fixtures/network/konfiguracje/*.stp.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/tests/fixtures/network/konfiguracje"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export LC_ALL=C.UTF-8
member="$root/data/Formularze/Studnia DN600.st"

# Info-ZIP, deflated and stored: the member under a Polish configuration name.
cp "$member" "$work/Studnia żelbetowa.st"
(cd "$work" && rm -f "$out/infozip_deflated.stp" && zip -q -X "$out/infozip_deflated.stp" "Studnia żelbetowa.st")
(cd "$work" && rm -f "$out/infozip_stored.stp" && zip -q -X -0 "$out/infozip_stored.stp" "Studnia żelbetowa.st")

# Info-ZIP: a member named in other letters' case than its file ("case.stp" holding "CASE.st").
cp "$member" "$work/CASE.st"
(cd "$work" && rm -f "$out/case.stp" && zip -q -X "$out/case.stp" "CASE.st")

# Info-ZIP: a member written in CP1250 by an older Windows program (iconv), with Polish letters and "°"; the caption
# "CZĘŚCI ZAMIENNE:" is valid UTF-8 on its own line in CP1250.
printf '%s\r\n' "Studnia żelbetowa" "Raport.fr3" \
    "LABEL" "Lab1" "20" "83" "CZĘŚCI ZAMIENNE:" \
    "CHECKBOX" "Check2" "20" "220" "Żelbetowy pierścień odciążający 1100/610 H=170" "cbChecked" \
    "COMBOBOX" "KinetyPrefabrykowane" "400" "385" "73" "2" "Podniesienie 25" "Przelotowa 160x90°" "" \
    "EndControls" "1" "Właz żeliwny klasy D400" | iconv -f UTF-8 -t CP1250 > "$work/cp1250.st"
(cd "$work" && rm -f "$out/cp1250.stp" && zip -q -X "$out/cp1250.stp" "cp1250.st")

# Python's zipfile: a member that climbs out of its folder, a second member beside the right one, and a link.
/usr/bin/python3 - "$out" "$member" <<'PY'
import sys, zipfile
out, member = sys.argv[1], open(sys.argv[2], "rb").read()
def info(name, mode=0o100644):
    i = zipfile.ZipInfo(name, (2020, 1, 1, 0, 0, 0))
    i.external_attr = mode << 16
    i.create_system = 3
    return i
with zipfile.ZipFile(out + "/wyjscie.stp", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr(info("wyjscie.st"), member)
    z.writestr(info("../x.st"), b"x\r\n")
with zipfile.ZipFile(out + "/dwa.stp", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr(info("inny.st"), b"Inny\r\nRaport.fr3\r\nEndControls\r\n0\r\n")
    z.writestr(info("dwa.st"), member)
with zipfile.ZipFile(out + "/dowiazanie.stp", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr(info("dowiazanie.st", 0o120777), b"/etc/passwd")
PY
