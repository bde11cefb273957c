#!/bin/sh
# pages_test.sh DAVOK DATA_DIR: davok render --pages N. Each page of a PNG series and of
# a PDF file is pixel for pixel the page that its date gives alone; a PDF of many pages
# embeds each font once; the PNG files are numbered with as many digits as the last one.
set -u
davok=$1 data=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
render() { "$davok" render --dir "$data" --holidays Sverige --paint-saturdays 1 "$@" 2>"$scratch/err" || fail "render $*: $(cat "$scratch/err")"; }

# Half years from mid-March: the pages of 2024-03-15, 2024-07-01 and 2025-01-01.
render --type halfyear --date 2024-03-15 --pages 3 --output "$scratch/h.png"
[ ! -e "$scratch/h.png" ] || fail "a job of three pages wrote h.png"
page=0
for date in 2024-03-15 2024-07-01 2025-01-01; do
  page=$((page + 1))
  render --type halfyear --date "$date" --output "$scratch/alone.png"
  cmp -s "$scratch/h-0$page.png" "$scratch/alone.png" || fail "PNG page $page differs from the page of $date alone"
done
[ ! -e "$scratch/h-04.png" ] || fail "a fourth PNG page"

# Weeks over a year end into one PDF file: rendered, each page is the page of its date.
render --type week --date 2024-12-23 --pages 3 --output "$scratch/weeks.pdf"
pdfinfo "$scratch/weeks.pdf" | grep -q '^Pages: *3$' || fail "the PDF has not three pages: $(pdfinfo "$scratch/weeks.pdf")"
page=0
for date in 2024-12-23 2024-12-30 2025-01-06; do
  page=$((page + 1))
  render --type week --date "$date" --output "$scratch/alone.pdf"
  pdftoppm -q -r 40 -gray -f "$page" -l "$page" "$scratch/weeks.pdf" "$scratch/job"
  pdftoppm -q -r 40 -gray "$scratch/alone.pdf" "$scratch/alone"
  cmp -s "$scratch"/job-*.pgm "$scratch"/alone-*.pgm || fail "PDF page $page differs from the page of $date alone"
  rm -f "$scratch"/*.pgm
done
fonts=$(pdffonts "$scratch/weeks.pdf" | tail -n +3 | awk '{ print $1 }')
[ -n "$fonts" ] || fail "no fonts in the PDF"
[ "$(echo "$fonts" | sort | uniq -d)" = "" ] || fail "a font is embedded more than once: $fonts"

# A hundred pages are numbered -001 ... -100.
render --type week --date 2024-01-01 --pages 100 --size 32x24 --output "$scratch/w.png"
[ -e "$scratch/w-001.png" ] && [ -e "$scratch/w-100.png" ] && [ ! -e "$scratch/w-01.png" ] ||
  fail "the files of a hundred pages: $(ls "$scratch" | head -5)"

[ "$failures" -eq 0 ] && echo "all page-series checks passed"
exit "$failures"
