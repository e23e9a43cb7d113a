#!/bin/sh
# regenerate.sh: rebuilds numbers_table.txt, readln_table.txt and writeln_sample.txt in tests/fixtures/platform
# with Free Pascal (fpc 3.2.2).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
fixtures=$here/../../fixtures/platform
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/values.py" > "$work/values.txt"
fpc -O1 -FE"$work" -FU"$work" "$here/fpc_numbers.pas" > "$work/fpc.log" || { cat "$work/fpc.log"; exit 1; }
"$work/fpc_numbers" "$work/values.txt" "$here/tokens.txt" "$fixtures/numbers_table.txt" "$fixtures/readln_table.txt" \
    "$work/token.txt" "$fixtures/writeln_sample.txt"
echo "wrote the tables and the sample in $fixtures"
