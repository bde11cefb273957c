#!/bin/sh
# compare_test.sh DAVOK: the days that 'davok holidays' lists for compare.ics (four time
# zones with their own VTIMEZONEs, the spring and autumn changes, overrides, BYSETPOS,
# DURATION, floating and UTC times, folded text) against an independent expansion by
# python3-recurring-ical-events, for half years at several page zones with and without
# daylight saving. Skipped, with the reason, where that library is missing.
set -u
davok=$1
here=$(dirname "$0")
python=/usr/bin/python3
if ! "$python" -c "import recurring_ical_events" 2>/dev/null; then
  echo "SKIPPED: $python with python3-recurring-ical-events is missing (scripts/install-deps installs it)"
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
compare() {  # FROM TO ZONE [ON_MONTH OFF_MONTH ON_NUMBER OFF_NUMBER]
  if [ $# -gt 3 ]; then
    "$davok" holidays --file "$here/compare.hol" --set Compare --from "$1" --to "$2" --dir "$here" --tz "$3" \
      --dst-on "Last Sunday in $4 at 0200" --dst-off "Last Sunday in $5 at 0200" --no-paint-sundays \
      >"$scratch/davok" 2>"$scratch/err"
  else
    "$davok" holidays --file "$here/compare.hol" --set Compare --from "$1" --to "$2" --dir "$here" --tz "$3" \
      --no-dst --no-paint-sundays >"$scratch/davok" 2>"$scratch/err"
  fi
  [ -s "$scratch/err" ] && { echo "FAIL: davok said: $(cat "$scratch/err")"; failed=1; }
  awk '{ date = $1; sub(/^[^ ]+ [^ ]+ ?/, ""); if ($0 == "") next
         n = split($0, texts, " / "); for (i = 1; i <= n; i++) print date, texts[i] }' "$scratch/davok" |
    LC_ALL=C sort >"$scratch/listed"
  "$python" "$here/expand_with_python.py" "$here/compare.ics" "$1" "$2" "$3" ${6:-} ${7:-} | LC_ALL=C sort >"$scratch/expected"
  if ! diff -u "$scratch/expected" "$scratch/listed"; then
    echo "FAIL: $*"
    failed=1
  elif [ "$(wc -l <"$scratch/listed")" -lt 200 ]; then
    echo "FAIL: $*: only $(wc -l <"$scratch/listed") texts"
    failed=1
  fi
}
compare 2024-01-01 2024-06-30 0
compare 2024-07-01 2024-12-31 0
compare 2024-01-01 2024-06-30 -5
compare 2024-07-01 2024-12-31 10
compare 2024-01-01 2024-06-30 1 March October 3 10
compare 2024-07-01 2024-12-31 1 March October 3 10
[ "$failed" = 0 ] && echo "ok: six half years agree"
exit "$failed"
