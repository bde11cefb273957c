#!/bin/sh
# year_page_test.sh DAVOK DATA_DIR: the year page through davok render. A PNG picture and
# a PDF page on A4 and A3, landscape; N year pages; the first month from --first-month and
# from DAVOK.INI, whose bad value reads as January.
set -u
davok=$1 data=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
render() { "$davok" render --holidays Germany "$@" 2>"$scratch/err" || fail "render $*: $(cat "$scratch/err")"; }
# The width and height of a PNG file, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" \
                                                     $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'; }
pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }

# The program's own files, and two copies whose DAVOK.INI ends in a FirstMonth key.
mkdir "$scratch/own" "$scratch/bad"
for f in DAVOK.INI DAVOK.LNG DAVOK.HOL; do cp "$data/$f" "$scratch/own/"; cp "$data/$f" "$scratch/bad/"; done
echo 'FirstMonth=9' >>"$scratch/own/DAVOK.INI"
echo 'FirstMonth=abc' >>"$scratch/bad/DAVOK.INI"

render --dir "$data" --type year --date 2024-05-01 --output "$scratch/year.png"
[ "$(png_size "$scratch/year.png")" = "1024x768" ] || fail "the year picture is $(png_size "$scratch/year.png")"

for paper in A4 A3; do
  render --dir "$data" --type year --date 2024-05-01 --paper $paper --output "$scratch/$paper.pdf"
  [ "$(pages "$scratch/$paper.pdf")" = 1 ] || fail "$paper: not one page"
  # Landscape: the rendered page is wider than high.
  pdftoppm -q -r 10 -gray "$scratch/$paper.pdf" "$scratch/$paper"
  set -- $(sed -n 2p "$scratch/$paper"-*.pgm)
  [ "$1" -gt "$2" ] || fail "$paper: the page is $1 x $2, not landscape"
  # Every month name is in the text of the page.
  pdftotext "$scratch/$paper.pdf" "$scratch/$paper.txt"
  for month in January June July December; do
    grep -q "$month" "$scratch/$paper.txt" || fail "$paper: no $month on the page"
  done
done

# Three year pages from mid-May: 2024, 2025 and 2026.
render --dir "$data" --type year --date 2024-05-15 --pages 3 --output "$scratch/years.pdf"
[ "$(pages "$scratch/years.pdf")" = 3 ] || fail "--pages 3 gave $(pages "$scratch/years.pdf") pages"
pdftotext -f 3 -l 3 "$scratch/years.pdf" "$scratch/third.txt"
grep -q '^2026$' "$scratch/third.txt" || fail "the third year page is not 2026"

# A school year: --first-month 9 and FirstMonth=9 give the same page, titled 2024/2025.
render --dir "$data" --type year --date 2025-03-01 --first-month 9 --output "$scratch/option.png"
render --dir "$scratch/own" --type year --date 2025-03-01 --output "$scratch/key.png"
cmp -s "$scratch/option.png" "$scratch/key.png" || fail "FirstMonth=9 draws another page than --first-month 9"
cmp -s "$scratch/option.png" "$scratch/year.png" && fail "the school year is the calendar year"
render --dir "$data" --type year --date 2025-03-01 --first-month 9 --output "$scratch/school.pdf"
pdftotext "$scratch/school.pdf" - | grep -q '2024/2025' || fail "the school year's title is not 2024/2025"
# The option wins over the key.
render --dir "$scratch/own" --type year --date 2024-05-01 --first-month 1 --output "$scratch/january.png"
cmp -s "$scratch/january.png" "$scratch/year.png" || fail "--first-month 1 does not override FirstMonth=9"
# FirstMonth=abc reads as January.
render --dir "$scratch/bad" --type year --date 2024-05-01 --output "$scratch/bad.png"
cmp -s "$scratch/bad.png" "$scratch/year.png" || fail "FirstMonth=abc is not read as January"
# A half year from September with the key: September to February.
render --dir "$scratch/own" --type halfyear --date 2024-12-01 --output "$scratch/half.pdf"
pdftotext "$scratch/half.pdf" - | grep -q 'February' || fail "the half year from September lacks February"

[ "$failures" -eq 0 ] && echo "all year-page checks passed"
exit "$failures"
