#!/usr/bin/env bash
# Makes the text-heavy PDF, builds the benchmark in the given build folder and runs it; peak memory of
# a whole page-reading run comes from /usr/bin/time.
set -euo pipefail
build=${1:-build/release}
here=$(dirname "$0")
pdf=$(mktemp --suffix=.pdf)
trap 'rm -f "$pdf"' EXIT
python3 "$here/make_text_pages.py" "$pdf" 60
cmake --build "$build" --target page_read_bench >/dev/null
"$build/bench/page_read_bench" "$pdf"
/usr/bin/time -f "peak memory of one reading run: %M KB" \
  "$build/bench/page_read_bench" --benchmark_filter=ReadPages --benchmark_min_time=0.01 "$pdf" >/dev/null
