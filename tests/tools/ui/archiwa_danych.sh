#!/usr/bin/env bash
# Makes the data archives of the start-up tests with Info-ZIP zip (an implementation nobody here wrote):
#   kwt_konfiguracje.dll  TypyStudni/ with configurations in mixed case, a "Kontakty.stp" and one in a subfolder
#   kwt_bez_konfiguracji.dll  no configurations at all
#   kwt_uszkodzony.dll    the first archive cut in half
set -euo pipefail
out="$(cd "$(dirname "$0")/../../fixtures/ui" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir -p TypyStudni/stare
for name in b A c Kontakty; do
    printf '%s\r\nRaport.fr3\r\nEndControls\r\n0\r\n' "$name" > "$name.st"
done
zip -q -j TypyStudni/b.stp b.st
zip -q -j TypyStudni/A.stp A.st
zip -q -j TypyStudni/c.STP c.st
zip -q -j TypyStudni/Kontakty.stp Kontakty.st
cp TypyStudni/b.stp TypyStudni/stare/d.stp
printf 'informacja\r\n' > czytaj.txt
rm -f "$out/kwt_konfiguracje.dll" "$out/kwt_bez_konfiguracji.dll" "$out/kwt_uszkodzony.dll"
zip -q -r -X "$out/kwt_konfiguracje.dll" TypyStudni czytaj.txt
zip -q -X "$out/kwt_bez_konfiguracji.dll" czytaj.txt
size=$(stat -c %s "$out/kwt_konfiguracje.dll")
head -c $((size / 2)) "$out/kwt_konfiguracje.dll" > "$out/kwt_uszkodzony.dll"
