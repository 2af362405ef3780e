#!/usr/bin/env bash
# The main job against the peers, in one run. Makes text-heavy PDFs of each size and times, per size,
# one whole process of each: ours in process (extract_pages_bench: open, a full-page text zone per page,
# extract as text, close, through the automation service with its fixed waits counted and not slept),
# ours as a served host driven by vesk-dde (the two 500 ms waits of "openpdf" and "closepdf" taken
# off), pdftotext -layout and mutool draw -F txt. Then the growth from the first size to the last, the
# cold start of vesk-host to its first answered command, and the corpus table (each real-world PDF:
# ours in process against pdftotext -layout, the mean CPU per run over CORPUS_RUNS runs, default 10).
# Elsewhere wall time is the best of RUNS runs, CPU time (user + system) the best as well, peak memory
# the largest; on a loaded machine compare CPU times.
# Usage: extract_pages.sh [BUILD_DIR] [PAGES...] (defaults build/release 100 1000); CORPUS as in
# corpus_check.sh, NO_CORPUS=1 skips the table.
set -euo pipefail
build=${1:-build/release}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100 1000)
runs=${RUNS:-3}
here=$(dirname "$0")
corpus=${CORPUS:-$here/../../shared/corpus}
work=$(mktemp -d)
host=""
trap '[ -n "$host" ] && stop_host; rm -rf "$work"' EXIT
cmake --build "$build" --target extract_pages_bench vesk-host vesk-dde Vesk.api >/dev/null
bench="$build/bench/extract_pages_bench"
socket="$work/dde.sock"
dde() { "$build/platform/host/vesk-dde" --socket "$socket" "$@" >/dev/null; }
now() { date +%s.%N; }

. "$here/measure.sh"

# Starts a served host under /usr/bin/time; answers once its socket is there.
start_host() {
  rm -f "$socket"
  /usr/bin/time -o "$work/hosttime" -f "%e %U %S %M" "$build/platform/host/vesk-host" \
    --registry "$work/registry" "serve $socket" >/dev/null 2>&1 &
  host=$!
  until [ -S "$socket" ]; do sleep 0.005; done
}

# Ends the served host (the child of /usr/bin/time, so that time still reports it).
stop_host() {
  local served
  served=$(pgrep -P "$host" || true)
  [ -n "$served" ] && kill "$served" 2>/dev/null
  wait "$host" 2>/dev/null || true
  host=""
}

# Prints "WALL CPU PEAK_KB" for the main job driven through vesk-dde on a served host, start to close,
# the fixed waits taken off the wall time.
measure_served() {
  local pdf=$1 pages=$2 best="" cpu="" peak=0 start end wall user sys kb commands=()
  for ((p = 0; p < pages; ++p)); do commands+=("set;$p;0;0;100;100;1;150;3;qrn;"); done
  for ((i = 0; i < runs; ++i)); do
    start=$(now)
    start_host
    dde "openpdf;$pdf;qrn;" "${commands[@]}" "extract;0;$work/served.txt;qrn;" "closepdf;0;qrn;"
    end=$(now)
    stop_host
    read -r _ user sys kb < <(tail -n 1 "$work/hosttime")
    wall=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a - 1.0 }')
    best=$(awk -v a="$wall" -v b="$best" 'BEGIN { print (b == "" || a < b) ? a : b }')
    cpu=$(awk -v a="$user" -v s="$sys" -v b="$cpu" 'BEGIN { print (b == "" || a + s < b) ? a + s : b }')
    [ "$kb" -gt "$peak" ] && peak=$kb
  done
  echo "$best $cpu $peak"
}

row() {  # name wall cpu kb [ours-wall ours-cpu ours-kb]
  awk -v n="$1" -v w="$2" -v c="$3" -v k="$4" -v ow="${5:-}" -v oc="${6:-}" -v ok="${7:-}" 'BEGIN {
    printf "  %-22s %7.2f s wall %7.2f s cpu  peak %7d KB", n, w, c, k
    if (ow != "") printf "   ours/it: wall %.2f cpu %.2f peak %.2f", ow / w, oc / c, ok / k
    printf "\n"
  }'
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; best of $runs runs"
declare -A ours oursKb peer peerKb
for pages in "${sizes[@]}"; do
  pdf="$work/text-$pages.pdf"
  python3 "$here/make_text_pages.py" "$pdf" "$pages"
  echo "== $pages pages =="
  read -r ow oc ok < <(measure "$bench" "$pdf" "$work/ours.txt")
  read -r sw sc sk < <(measure_served "$pdf" "$pages")
  read -r pw pc pk < <(measure pdftotext -layout "$pdf" "$work/pdftotext.txt")
  read -r mw mc mk < <(measure mutool draw -q -F txt -o "$work/mutool.txt" "$pdf")
  row "ours (in process)" "$ow" "$oc" "$ok"
  row "ours (vesk-dde)" "$sw" "$sc" "$sk"
  row "pdftotext -layout" "$pw" "$pc" "$pk" "$ow" "$oc" "$ok"
  row "mutool draw -F txt" "$mw" "$mc" "$mk" "$ow" "$oc" "$ok"
  ours[$pages]=$oc oursKb[$pages]=$ok peer[$pages]=$pc peerKb[$pages]=$pk
done
if [ ${#sizes[@]} -ge 2 ]; then
  a=${sizes[0]} b=${sizes[-1]}
  awk -v pa="$a" -v pb="$b" -v o1="${ours[$a]}" -v o2="${ours[$b]}" -v k1="${oursKb[$a]}" \
      -v k2="${oursKb[$b]}" -v p1="${peer[$a]}" -v p2="${peer[$b]}" -v q1="${peerKb[$a]}" \
      -v q2="${peerKb[$b]}" 'BEGIN {
    printf "growth %d -> %d pages (x%.1f): ours cpu x%.2f, peak x%.2f; pdftotext cpu x%.2f, peak x%.2f\n",
           pa, pb, pb / pa, o2 / o1, k2 / k1, p2 / p1, q2 / q1
  }'
fi

# Cold start: a new host process until its first answered command, against pdftotext on one page.
python3 "$here/make_text_pages.py" "$work/one.pdf" 1
best="" cpu=""
for ((i = 0; i < runs; ++i)); do
  start=$(now)
  start_host
  dde "getnumpages;" || true  # answered even when refused (no document open)
  end=$(now)
  stop_host
  read -r _ user sys _ < <(tail -n 1 "$work/hosttime")
  best=$(awk -v a="$start" -v b="$end" -v c="$best" 'BEGIN { d = b - a; print (c == "" || d < c) ? d : c }')
  cpu=$(awk -v a="$user" -v s="$sys" -v b="$cpu" 'BEGIN { print (b == "" || a + s < b) ? a + s : b }')
done
read -r pw pc pk < <(measure pdftotext -layout "$work/one.pdf" "$work/one.txt")
awk -v o="$best" -v oc="$cpu" -v p="$pw" -v pc="$pc" 'BEGIN {
  printf "cold start to the first answer: vesk-host %.3f s wall %.3f s cpu (the whole idle host), pdftotext -layout on one page %.3f s wall %.3f s cpu (+%.0f ms wall, +%.0f ms cpu)\n",
         o, oc, p, pc, (o - p) * 1000, (oc - pc) * 1000
}'

[ "${NO_CORPUS:-0}" = 1 ] && exit 0
# The corpus documents take tens of milliseconds, below the 10 ms steps of /usr/bin/time: each is timed as
# the mean CPU per run over CORPUS_RUNS runs (perf's task-clock, or else the child's user + system),
# ours and pdftotext alternated so that both see the same load.
corpus_runs=${CORPUS_RUNS:-10}
cpu_ms() {
  if command -v perf >/dev/null; then
    perf stat -x, -e task-clock -o "$work/stat" -- "$@" >/dev/null 2>&1 || true
    awk -F, '$3 == "task-clock" { print $1 }' "$work/stat"
  else
    python3 -c 'import resource, subprocess, sys
cpu = lambda: sum(resource.getrusage(resource.RUSAGE_CHILDREN)[:2])
before = cpu()
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print((cpu() - before) * 1000)' "$@"
  fi
}
echo "corpus: a full-page text zone per page, in process (cpu ms per run, mean of $corpus_runs alternated runs)"
printf "  %-64s %9s %9s %6s\n" document ours pdftotext ratio
for pdf in "$corpus"/*.pdf; do
  oc=0 pc=0
  for ((i = 0; i < corpus_runs; ++i)); do
    oc=$(awk -v a="$oc" -v b="$(cpu_ms "$bench" "$pdf" "$work/ours.txt")" 'BEGIN { print a + b }')
    pc=$(awk -v a="$pc" -v b="$(cpu_ms pdftotext -layout "$pdf" "$work/pdftotext.txt")" 'BEGIN { print a + b }')
  done
  awk -v n="$(basename "$pdf")" -v o="$oc" -v p="$pc" -v r="$corpus_runs" 'BEGIN {
    printf "  %-64s %9.1f %9.1f %6.2f\n", n, o / r, p / r, (p > 0 ? o / p : 0)
  }'
done | tee "$work/corpus"
awk '{ print $NF }' "$work/corpus" | sort -g | awk '{ r[NR] = $1; if ($1 > 1.5) ++above } END {
  printf "corpus ratio: median %.2f, max %.2f, %d of %d documents above 1.5x\n",
         NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2, r[NR], above, NR
}'
