#!/bin/sh
# regenerate_cp1250.sh: rebuilds tests/fixtures/network/projekt_fpc_cp1250.kw with Free Pascal (fpc 3.2.2).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fpc -O1 -FE"$work" -FU"$work" "$here/fpc_projekt_cp1250.pas" > "$work/fpc.log" || { cat "$work/fpc.log"; exit 1; }
"$work/fpc_projekt_cp1250" "$here/../../fixtures/network/projekt_fpc_cp1250.kw"
echo "wrote tests/fixtures/network/projekt_fpc_cp1250.kw"
