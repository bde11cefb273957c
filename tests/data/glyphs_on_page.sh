#!/bin/sh
# The page fonts show every character of every shipped language.
#
#   sh glyphs_on_page.sh DAVOK DATA_DIR WORK_DIR
#
# 1. Liberation Serif, which the pages' "Times New Roman" is, covers every character of the
#    texts of DATA_DIR/DAVOK.LNG in each of its faces (fontconfig's coverage).
# 2. For each language, two half-year pages and a week page, rendered as PDF from the
#    shipped files, show its months, weekdays, word for week and notes caption. The PDF is
#    drawn in Liberation fonts only (a character that they lack would bring in a fallback
#    font) and its text layer holds every name (a character without any glyph would be
#    drawn as the empty .notdef glyph, which has no text).
set -eu
davok=$1
data=$2
work=$3
lng="$data/DAVOK.LNG"
mkdir -p "$work"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The entries of section $1 as key=value lines, blanks around key and value removed.
section_entries() {
  awk -v section="$1" '
    /^[ \t]*;/ { next }
    /^[ \t]*\[/ { line = $0; sub(/^[ \t]*\[[ \t]*/, "", line); sub(/[ \t]*\].*$/, "", line); inside = line == section; next }
    inside && index($0, "=") {
      key = substr($0, 1, index($0, "=") - 1); value = substr($0, index($0, "=") + 1)
      gsub(/^[ \t]+|[ \t]+$/, "", key); gsub(/^[ \t]+|[ \t]+$/, "", value)
      print key "=" value
    }' "$lng"
}

# The texts that the pages below print in full.
printed_keys='^(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec|Mon|Tue|Wed|Thu|Fri|Sat|Sun|Week|Note)='

languages=$(section_entries Languages | sed 's/=.*//')
[ -n "$languages" ] || { echo "FAIL: $lng lists no languages" >&2; exit 1; }

# --- 1. coverage of every character of every text
all_texts=$(echo "$languages" | while IFS= read -r language; do section_entries "$language" | sed 's/^[^=]*=//'; done)
codepoints=$(printf '%s' "$all_texts" | tr -d '\n' | iconv -f UTF-8 -t UTF-32BE | od -An -v -tx1 |
             tr -s ' \n' '\n' | sed '/^$/d' | paste -d '' - - - - | sed 's/^0*//' | sort -u | tr '\n' ' ')
faces=$(fc-list ":family=Liberation Serif:charset=$codepoints" style)
for face in Regular Bold Italic; do
  echo "$faces" | grep -q "^:style=$face\$" && continue
  lacking=""
  for c in $codepoints; do
    fc-list ":family=Liberation Serif:style=$face:charset=$c" | grep -q . || lacking="$lacking U+$c"
  done
  fail "Liberation Serif $face lacks characters of $lng:$lacking"
done

# --- 2. the rendered pages
page=0
echo "$languages" | while IFS= read -r language; do
  page=$((page + 1))
  text="$work/page$page.txt"
  : > "$text"
  for job in "halfyear 2024-01-15" "halfyear 2024-07-15" "week 2024-03-04"; do
    type=${job% *}
    date=${job#* }
    pdf="$work/page$page-$type-$date.pdf"
    if ! QT_QPA_PLATFORM=offscreen "$davok" render --dir "$data" --language "$language" --type "$type" \
         --date "$date" --output "$pdf" 2>"$work/render.err"; then
      cat "$work/render.err" >&2
      echo "FAIL: $language: davok render --type $type failed" >&2
      exit 1
    fi
    others=$(pdffonts "$pdf" | tail -n +3 | awk '{ print $1 }' | sed 's/^[A-Z]\{6\}+//' | grep -v '^Liberation' |
             tr '\n' ' ' || true)
    if [ -n "$others" ]; then
      echo "FAIL: $language: the $type page of $date draws in $others: a Liberation font lacks a glyph" >&2
      exit 1
    fi
    pdftotext -enc UTF-8 "$pdf" - >> "$text"
  done
  section_entries "$language" | grep -E "$printed_keys" | sed 's/^[^=]*=//' | while IFS= read -r name; do
    grep -F -q -- "$name" "$text" || { echo "FAIL: $language: '$name' is not in the text of its pages" >&2; exit 1; }
  done || exit 1
done || failures=$((failures + 1))

[ "$failures" -eq 0 ] || exit 1
echo "every character of $(echo "$languages" | wc -l) languages has its glyph"
