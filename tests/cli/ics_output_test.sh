#!/bin/sh
# ics_output_test.sh DAVOK ICS_READER PYTHON_READER: davok holidays --format ics, checked
# line by line (CR LF, at most 75 octets) and read by libical and by python3-icalendar,
# which must see the same events as the text listing; the UIDs stay when DTSTAMP changes.
set -eu
davok=$1 reader=$2 python_reader=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
run() {
  SOURCE_DATE_EPOCH=$1 "$davok" holidays --file family.hol --set Family --from 2024-03-01 --to 2024-03-31 \
    --dir . --format ics 2>/dev/null
}
run 1700000000 >"$scratch/a.ics"
run 1800000000 >"$scratch/b.ics"

# Every line ends in CR LF and holds at most 75 octets before it.
LC_ALL=C awk '{ if (substr($0, length($0)) != "\r") { print "line " NR " does not end in CR LF"; bad = 1 }
                if (length($0) - 1 > 75) { print "line " NR " has " length($0) - 1 " octets"; bad = 1 } }
              END { exit bad }' "$scratch/a.ics"
grep -q '^ ' "$scratch/a.ics" || { echo "no folded line to check"; exit 1; }

"$reader" "$scratch/a.ics" >"$scratch/libical.txt"
/usr/bin/python3 "$python_reader" "$scratch/a.ics" >"$scratch/python.txt"
diff -u "$scratch/libical.txt" "$scratch/python.txt"

# The same days and texts as the listing: one event per day and text (a text twice on
# a day is one event).
"$davok" holidays --file family.hol --set Family --from 2024-03-01 --to 2024-03-31 --dir . 2>/dev/null |
  awk '{ date = $1; gsub("-", "", date); sub(/^[^ ]+ [^ ]+ ?/, ""); if ($0 == "") next
         n = split($0, texts, " / "); for (i = 1; i <= n; i++) if (!seen[date " " texts[i]]++) print date, texts[i] }' >"$scratch/listed.txt"
awk '{ uid = $1; $1 = ""; sub(/^ /, ""); date = $1; $2 = ""; $1 = ""; sub(/^  /, ""); print date, $0 }' \
  "$scratch/libical.txt" >"$scratch/read.txt"
diff -u "$scratch/listed.txt" "$scratch/read.txt"

# A later export names the same events.
"$reader" "$scratch/b.ics" | diff -u "$scratch/libical.txt" -
cmp -s "$scratch/a.ics" "$scratch/b.ics" && { echo "DTSTAMP did not change"; exit 1; }
echo "ok: $(wc -l <"$scratch/libical.txt") events"
