#!/bin/sh
# regenerate.sh: rebuilds tests/fixtures/drawing/rysunek_fpc.mgf and podklad_fpc.mgf with Free Pascal (fpc 3.2.2).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fpc -O1 -FE"$work" -FU"$work" "$here/fpc_mgf.pas" > "$work/fpc.log" || { cat "$work/fpc.log"; exit 1; }
"$work/fpc_mgf" "$here/../../fixtures/drawing/rysunek_fpc.mgf" "$here/../../fixtures/drawing/podklad_fpc.mgf"
echo "wrote tests/fixtures/drawing/rysunek_fpc.mgf and podklad_fpc.mgf"
