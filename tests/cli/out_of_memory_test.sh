#!/bin/sh
# out_of_memory_test.sh DAVOK DATA_DIR: a job drawn with too little memory for it ends in
# exactly one line that says so and exit 1, within a bound: no wait for a thread that could
# not be made, no crash, no warning of Qt's or libpng's beside it, and nothing of the job
# left behind (no page written so far, no half-written PDF, no temporary).
#
# Each limit lies where a job of this machine fails: before drawing, on its first page or
# later. A limit where a job happens to fit must draw it whole, with nothing said.
set -u
davok=$1 data=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# Far more than a failing job takes; a job that waits for ever runs into it.
bound=20
failed_part_way=0

# run LIMIT_KIB OUTPUT OPTIONS...: the job in a child under `ulimit -v`.
run() {
  limit=$1 output=$2
  shift 2
  rm -rf "$dir/out" && mkdir "$dir/out"
  (ulimit -v "$limit" && exec timeout "$bound" "$davok" render --dir "$data" "$@" --output "$dir/out/$output") \
    >/dev/null 2>"$dir/err"
  status=$?
  what="$output $* under $limit KiB"
  case $status in
    0)
      [ -s "$dir/err" ] && { echo "$what: the job succeeded but said: $(cat "$dir/err")" >&2; exit 1; }
      echo "out of memory test: $what: fits"
      return ;;
    1) ;;
    124) echo "$what: no end within $bound s" >&2; exit 1 ;;
    *) echo "$what: exit $status: $(cat "$dir/err")" >&2; exit 1 ;;
  esac
  [ "$(wc -l <"$dir/err")" -eq 1 ] || { echo "$what: not one line: $(cat "$dir/err")" >&2; exit 1; }
  grep -qi '^\(davok: \)\?out of memory' "$dir/err" || { echo "$what: $(cat "$dir/err")" >&2; exit 1; }
  left=$(ls -A "$dir/out")
  [ -z "$left" ] || { echo "$what: left behind: $left" >&2; exit 1; }
  grep -q 'while drawing page' "$dir/err" && failed_part_way=$((failed_part_way + 1))
  echo "out of memory test: $what: $(cat "$dir/err")"
}

# One page that needs more than the limit leaves.
run 100000 page.pdf --type month --date 2024-12-30
run 600000 page.png --type month --date 2024-12-30 --size 16384x16384

# 120 week pages, as PNG files and as one PDF.
for limit in 90000 95000 100000 105000 110000; do
  run $limit week.png --type week --date 2024-01-01 --pages 120
done
for limit in 115000 120000; do
  run $limit week.png --type week --date 2024-01-01 --pages 12 --size 2048x1536
done
for limit in 90000 100000 105000 110000 115000 120000 130000; do
  run $limit week.pdf --type week --date 2024-01-01 --pages 120
done

# Without a job that failed after its start, the part that removes its output is untried.
[ "$failed_part_way" -gt 0 ] || { echo "no job ran out of memory part way" >&2; exit 1; }
