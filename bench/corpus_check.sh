#!/usr/bin/env bash
# The safety net of performance work: for every PDF of the corpus, writes the phrase dump of every page
# (zone and text reading) and the text that the main job extracts (a full-page text zone per page
# through the automation service), then either keeps them as the reference ("make") or compares them
# byte for byte with it ("check", exit 1 on any difference).
# Usage: corpus_check.sh [BUILD_DIR] make|check [REFERENCE_DIR]; the corpus is $CORPUS, by default
# ../shared/corpus beside the source tree, and the reference BUILD_DIR/corpus-reference.
set -euo pipefail
build=${1:-build/release}
mode=${2:-check}
reference=${3:-$build/corpus-reference}
here=$(dirname "$0")
corpus=${CORPUS:-$here/../../shared/corpus}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --build "$build" --target corpus_dump extract_pages_bench >/dev/null

for pdf in "$corpus"/*.pdf; do
  name=$(basename "$pdf" .pdf)
  status=0
  "$build/bench/corpus_dump" "$pdf" "$work/$name.phrases" 2>/dev/null || status=$?
  echo "dump $status" >"$work/$name.status"
  status=0
  "$build/bench/extract_pages_bench" "$pdf" "$work/$name.txt" >/dev/null 2>&1 || status=$?
  echo "extract $status" >>"$work/$name.status"
done

case $mode in
  make)
    rm -rf "$reference"
    mkdir -p "$(dirname "$reference")"
    cp -r "$work" "$reference"
    echo "reference of $(ls "$corpus"/*.pdf | wc -l) documents in $reference"
    ;;
  check)
    if diff -rq "$reference" "$work"; then
      echo "identical: $(ls "$corpus"/*.pdf | wc -l) documents"
    else
      echo "DIFFERENT from $reference" >&2
      exit 1
    fi
    ;;
  *)
    echo "usage: corpus_check.sh [BUILD_DIR] make|check [REFERENCE_DIR]" >&2
    exit 2
    ;;
esac
