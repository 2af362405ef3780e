#!/usr/bin/env bash
# Makes text-heavy PDFs of two sizes, builds the extraction benchmark in the given build folder and, per
# size, times one whole process of each: ours (open, a full-page text zone per page, extract as text,
# close, through the automation service with its waits counted and not slept), pdftotext -layout and
# mutool draw -F txt. Wall time is the best of RUNS runs, peak memory the largest, both from
# /usr/bin/time. Usage: extract_pages.sh [BUILD_DIR] [PAGES...] (defaults build/release 100 200).
set -euo pipefail
build=${1:-build/release}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100 200)
runs=${RUNS:-3}
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --build "$build" --target extract_pages_bench >/dev/null
bench="$build/bench/extract_pages_bench"

# Prints "SECONDS PEAK_KB" for the command: the best wall time and the largest peak of $runs runs.
measure() {
  local best="" peak=0 line wall kb
  for ((i = 0; i < runs; ++i)); do
    /usr/bin/time -o "$work/time" -f "%e %M" "$@" >/dev/null 2>&1
    line=$(tail -n 1 "$work/time")
    wall=${line% *}
    kb=${line#* }
    if [ -z "$best" ] || awk -v a="$wall" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$wall; fi
    [ "$kb" -gt "$peak" ] && peak=$kb
  done
  echo "$best $peak"
}

declare -A ours
for pages in "${sizes[@]}"; do
  pdf="$work/text-$pages.pdf"
  python3 "$here/make_text_pages.py" "$pdf" "$pages"
  echo "== $pages pages =="
  "$bench" "$pdf" "$work/ours.txt"
  read -r ourWall ourKb < <(measure "$bench" "$pdf" "$work/ours.txt")
  read -r popplerWall popplerKb < <(measure pdftotext -layout "$pdf" "$work/pdftotext.txt")
  read -r mutoolWall mutoolKb < <(measure mutool draw -q -F txt -o "$work/mutool.txt" "$pdf")
  ours[$pages]=$ourWall
  awk -v o="$ourWall" -v ok="$ourKb" -v p="$popplerWall" -v pk="$popplerKb" -v m="$mutoolWall" \
      -v mk="$mutoolKb" 'BEGIN {
    printf "  %-20s %7.2f s  peak %7d KB\n", "ours (process)", o, ok
    line = "  %-20s %7.2f s  peak %7d KB  ours/%s %.2f\n"
    printf line, "pdftotext -layout", p, pk, "pdftotext", (p > 0 ? o / p : 0)
    printf line, "mutool draw -F txt", m, mk, "mutool", (m > 0 ? o / m : 0)
  }'
done
if [ ${#sizes[@]} -ge 2 ]; then
  first=${sizes[0]} last=${sizes[-1]}
  awk -v a="${ours[$first]}" -v b="${ours[$last]}" -v pa="$first" -v pb="$last" 'BEGIN {
    printf "growth: %d -> %d pages is x%.2f in pages, x%.2f in our wall time\n", pa, pb, pb / pa,
           (a > 0 ? b / a : 0)
  }'
fi
