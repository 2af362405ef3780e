#!/usr/bin/env bash
# A served host's memory over a long session: vesk-host serve with one document open, driven by
# vesk-dde through CYCLES cycles of a text zone (set, extract as text, removeallzones) and a graphic
# zone (set, extract as a bitmap, removeallzones). Prints the host's resident size after WARMUP
# cycles, every tenth of the run and at the end, then the growth after warm-up and per cycle.
# Every command must be acknowledged.
# Usage: soak_serve.sh [BUILD_DIR] [CYCLES] (defaults build/release 100000); WARMUP (default 1000)
# and BATCH (cycles per vesk-dde run, default 500) from the environment.
set -euo pipefail
build=${1:-build/release}
cycles=${2:-100000}
warmup=${WARMUP:-1000}
batch=${BATCH:-500}
here=$(dirname "$0")
work=$(mktemp -d)
host=""
trap '[ -n "$host" ] && kill "$host" && wait "$host" || true; rm -rf "$work"' EXIT
cmake --build "$build" --target vesk-host vesk-dde Vesk.api >/dev/null
socket="$work/dde.sock"
cp "$here/../examples/paragraphs.pdf" "$work/"

TMPDIR=$work "$build/platform/host/vesk-host" --registry "$work/registry" "serve $socket" \
  >"$work/host.log" 2>&1 &
host=$!
until [ -S "$socket" ]; do sleep 0.1; done
dde() {
  if "$build/platform/host/vesk-dde" --socket "$socket" "$@" | grep -q "not acknowledged"; then
    echo "a command was not acknowledged; the host said:" >&2
    tail -n 5 "$work/host.log" >&2
    exit 1
  fi
}
rss() { awk '/^VmRSS/ { print $2 }' "/proc/$host/status"; }

dde "openpdf;$work/paragraphs.pdf;qrn;"
commands=()
for ((i = 0; i < batch; ++i)); do
  commands+=("set;0;10;40;90;90;1;150;3;qrn;" "extract;0;$work/out.txt;qrn;" "removeallzones;"
    "set;0;10;40;30;60;4;72;0;qrn;" "extract;1;$work/out.bmp;qrn;" "removeallzones;")
done
# Runs n cycles, a batch at a time.
run() {
  local left=$1
  while ((left > 0)); do
    local n=$((left < batch ? left : batch))
    dde "${commands[@]:0:$((n * 6))}"
    left=$((left - n))
  done
}

run "$warmup"
start=$(rss)
echo "after $warmup cycles of warm-up: $start KB"
step=$(((cycles + 9) / 10))
for ((done = 0; done < cycles; done += step)); do
  n=$((cycles - done < step ? cycles - done : step))
  run "$n"
  echo "after $((done + n)) cycles: $(rss) KB"
done
end=$(rss)
awk -v a="$start" -v b="$end" -v n="$cycles" \
  'BEGIN { printf "growth after warm-up: %d KB over %d cycles, %.1f bytes a cycle\n", b - a, n, (b - a) * 1024 / n }'
