#!/usr/bin/env bash
# Removing many zones from one page through a served host: for each count, a one-page PDF holding
# that many stored zones (make_zoned_page.py) is opened in vesk-host serve, and the wall time of
# vesk-dde's "removeallzones;" and the host's CPU time (user + system) for it are printed, each the
# best of RUNS runs (default 3) on a freshly opened copy; on a loaded machine compare CPU times.
# Every command must be acknowledged.
# Usage: remove_zones.sh [BUILD_DIR] [ZONES...] (defaults build/release 10000 40000 160000)
set -euo pipefail
build=${1:-build/release}
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(10000 40000 160000)
runs=${RUNS:-3}
here=$(dirname "$0")
work=$(mktemp -d)
host=""
trap '[ -n "$host" ] && kill "$host" && wait "$host" || true; rm -rf "$work"' EXIT
cmake --build "$build" --target vesk-host vesk-dde Vesk.api >/dev/null
socket="$work/dde.sock"
dde() {
  if "$build/platform/host/vesk-dde" --socket "$socket" "$@" | grep -q "not acknowledged"; then
    echo "$1: not acknowledged" >&2
    exit 1
  fi
}
now() { date +%s.%N; }
# The host's user + system CPU seconds so far.
cpu() { awk '{ print ($14 + $15) / 100 }' "/proc/$host/stat"; }

TMPDIR=$work "$build/platform/host/vesk-host" --registry "$work/registry" "serve $socket" \
  >"$work/host.log" 2>&1 &
host=$!
until [ -S "$socket" ]; do sleep 0.1; done
printf "%10s %12s %12s\n" zones "wall s" "host CPU s"
for count in "${counts[@]}"; do
  python3 "$here/make_zoned_page.py" "$work/zoned.pdf" "$count"
  best="" bestcpu=""
  for ((i = 0; i < runs; ++i)); do
    dde "openpdf;$work/zoned.pdf;qrn;"
    start=$(now) startcpu=$(cpu)
    dde "removeallzones;"
    took=$(awk -v a="$start" -v b="$(now)" 'BEGIN { print b - a }')
    used=$(awk -v a="$startcpu" -v b="$(cpu)" 'BEGIN { print b - a }')
    dde "closepdf;0;qrn;"
    best=$(awk -v a="$took" -v b="$best" 'BEGIN { print (b == "" || a < b) ? a : b }')
    bestcpu=$(awk -v a="$used" -v b="$bestcpu" 'BEGIN { print (b == "" || a < b) ? a : b }')
  done
  printf "%10d %12.3f %12.2f\n" "$count" "$best" "$bestcpu"
done
