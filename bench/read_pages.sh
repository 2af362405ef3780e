#!/usr/bin/env bash
# Makes the text-heavy PDF, builds the benchmark in the given build folder and runs it. The warm figures
# read the open document again and again; a cold run is one new process that opens the document, reads
# every page once (the first page also enumerates the installed fonts) and ends, timed beside one
# pdftotext run, with peak memory from /usr/bin/time.
set -euo pipefail
build=${1:-build/release}
here=$(dirname "$0")
pdf=$(mktemp --suffix=.pdf)
trap 'rm -f "$pdf"' EXIT
python3 "$here/make_text_pages.py" "$pdf" 60
cmake --build "$build" --target page_read_bench >/dev/null
"$build/bench/page_read_bench" --benchmark_min_time=2 "$pdf"
echo "one cold run of 60 pages each:"
/usr/bin/time -o /dev/fd/3 -f "  page reader: %e s, peak memory %M KB" \
  "$build/bench/page_read_bench" --benchmark_filter=ReadPages --benchmark_min_time=0.01 "$pdf" 3>&1 >/dev/null 2>&1
/usr/bin/time -o /dev/fd/3 -f "  pdftotext -layout: %e s, peak memory %M KB" \
  pdftotext -layout "$pdf" /dev/null 3>&1 >/dev/null 2>&1
