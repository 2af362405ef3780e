#!/usr/bin/env bash
# A page of N fonts, each a dictionary of its own and each used once (make_font_page.py), read as a
# full-page text zone in process (extract_pages_bench: open, the zone, extract as text, close), then
# the same page through mutool draw -F txt and pdftotext -layout, in one run; then the growth of
# each from the next-to-last size to the last. Then the end of an idle served host holding the
# largest page open: the time from SIGTERM until the process is gone.
# Wall time is the best of RUNS runs (default 1), CPU time (user + system) the best as well, peak
# memory the largest; on a loaded machine compare CPU times.
# Usage: read_fonts.sh [BUILD_DIR] [FONTS...] (defaults build/release 2000 5000 10000 20000)
set -euo pipefail
build=${1:-build/release}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(2000 5000 10000 20000)
runs=${RUNS:-1}
here=$(dirname "$0")
work=$(mktemp -d)
host=""
trap '[ -n "$host" ] && kill "$host" 2>/dev/null; rm -rf "$work"' EXIT
cmake --build "$build" --target extract_pages_bench vesk-host vesk-dde Vesk.api >/dev/null
bench="$build/bench/extract_pages_bench"

. "$here/measure.sh"

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; best of $runs runs"
printf "  %7s  %-20s %9s %9s %10s\n" fonts reader "wall s" "cpu s" "peak KB"
declare -A cpu
for fonts in "${sizes[@]}"; do
  pdf="$work/fonts-$fonts.pdf"
  python3 "$here/make_font_page.py" "$pdf" "$fonts"
  for reader in ours mutool pdftotext; do
    case $reader in
      ours) read -r w c k < <(measure "$bench" "$pdf" "$work/ours.txt") ;;
      mutool) read -r w c k < <(measure mutool draw -q -F txt -o "$work/mutool.txt" "$pdf") ;;
      pdftotext) read -r w c k < <(measure pdftotext -layout "$pdf" "$work/pdftotext.txt") ;;
    esac
    printf "  %7d  %-20s %9.2f %9.2f %10d\n" "$fonts" "$reader" "$w" "$c" "$k"
    cpu[$reader-$fonts]=$c
  done
done
if [ ${#sizes[@]} -ge 2 ]; then
  a=${sizes[-2]} b=${sizes[-1]}
  for reader in ours mutool pdftotext; do
    awk -v r="$reader" -v a="$a" -v b="$b" -v x="${cpu[$reader-$a]}" -v y="${cpu[$reader-$b]}" \
      'BEGIN { printf "growth %d -> %d fonts: %s cpu x%.2f\n", a, b, r, (x > 0 ? y / x : 0) }'
  done
fi

# The largest page held open by an idle served host, read once; then SIGTERM.
fonts=${sizes[-1]}
socket="$work/dde.sock"
"$build/platform/host/vesk-host" --registry "$work/registry" "serve $socket" >/dev/null 2>&1 &
host=$!
until [ -S "$socket" ]; do sleep 0.05; done
"$build/platform/host/vesk-dde" --socket "$socket" "openpdf;$work/fonts-$fonts.pdf;qrn;" \
  "set;0;0;0;100;100;1;150;3;qrn;" >/dev/null
start=$(date +%s.%N)
kill -TERM "$host"
wait "$host" || true
end=$(date +%s.%N)
host=""
awk -v a="$start" -v b="$end" -v f="$fonts" \
  'BEGIN { printf "SIGTERM to an idle host holding %d fonts open: ended in %.2f s\n", f, b - a }'
