#!/bin/sh
# out_of_memory_test.sh DAVOK DATA_DIR: a page drawn with too little memory for it ends in
# a line that says so and exit 1, not in an abort. Each limit leaves room to start but
# not to draw: 100 MB for a PDF page, 600 MB for a PNG page that needs 1 GiB.
set -u
davok=$1 data=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for case in "100000 page.pdf" "600000 page.png --size 16384x16384"; do
  set -- $case
  limit=$1 output=$2
  shift 2
  (ulimit -v "$limit" && exec "$davok" render --dir "$data" --type month --date 2024-12-30 "$@" \
    --output "$dir/$output") >/dev/null 2>"$dir/err"
  status=$?
  [ $status -eq 1 ] || { echo "$output under $limit KiB: exit $status: $(cat "$dir/err")" >&2; exit 1; }
  # Qt may add warnings of its own; davok's report is one line.
  [ "$(grep -ci 'memory' "$dir/err")" -eq 1 ] ||
    { echo "$output under $limit KiB: $(cat "$dir/err")" >&2; exit 1; }
  [ ! -e "$dir/$output" ] || { echo "$output was written" >&2; exit 1; }
  echo "out of memory test: $output under $limit KiB: $(grep -i memory "$dir/err")"
done
