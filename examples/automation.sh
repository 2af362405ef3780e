#!/usr/bin/env bash
# Drives the plug-in through its automation service on the sample documents: copies each one into
# OUT, opens the copy, makes zones with "set" and "setex", extracts them into OUT/<name>.txt, closes
# with "closepdf;1;qrn;" so the zones are saved into the copy, then opens the copy again and extracts
# into OUT/<name>.reloaded.txt, which matches when the zones reloaded.
#   examples/automation.sh BUILD OUT     (BUILD: the build folder, such as build/release)
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BUILD OUT" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
socket="$out/vesk-dde.sock"
dde() { "$build/platform/host/vesk-dde" --socket "$socket" "$@"; }

# The host writes into its install folder, so it gets a copy of the build's.
mkdir -p "$out/install"
cp "$build/root/install/english.dic" "$build/root/install/setup.bmp" "$out/install/"
"$build/platform/host/vesk-host" --registry "$out/registry" --install "$out/install" \
  "serve $socket" >"$out/host.log" 2>&1 &
host=$!
trap 'kill $host 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -S "$socket" ] && break; sleep 0.1; done

# One zone set per document: page; left; bottom; right; top in percent of the crop box; type
# (1 text that flows, 2 text that keeps its lines, 3 table, 0 detect); resolution; colour depth.
declare -A zones=(
  [paragraphs]="set;0;10;5;90;95;1;150;3;qrn;"
  [columns]="set;0;10;5;50;90;1;150;3;qrn; setex;0;51.5;5;90;90;1;150;3;qrn; set;1;10;5;90;90;0;150;3;qrn;"
  [table]="set;0;15;69;90;90;3;150;3;qrn; set;0;10;69;14;84;0;150;3;qrn; set;0;15;60;90;67;2;150;3;qrn;"
)
status=0
for name in paragraphs columns table; do
  cp "$here/$name.pdf" "$out/$name.pdf"
  # shellcheck disable=SC2086
  dde "openpdf;$out/$name.pdf;qrn;" "getnumpages;" ${zones[$name]} "extract;0;$out/$name.txt;qrn;" \
    "closepdf;1;qrn;" || status=1
  dde "openpdf;$out/$name.pdf;qrn;" "extract;0;$out/$name.reloaded.txt;qrn;" "closepdf;0;qrn;" || status=1
  if cmp -s "$out/$name.txt" "$out/$name.reloaded.txt"; then
    echo "$name: the zones reloaded from $out/$name.pdf"
  else
    echo "$name: the reloaded zones extract differently" >&2
    status=1
  fi
done
kill $host
wait $host || true
exit $status
