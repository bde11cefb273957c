#!/bin/sh
# compare_with_gcal.sh DAVOK HOLIDAY_FILE TABLE FIRST_YEAR LAST_YEAR
#
# Compares the sets of the holiday file that TABLE names with the holiday lists of GNU
# gcal, year by year. TABLE (see gcal_reference.txt) names gcal's source of each set, pairs each
# entry with gcal's name for the same day, and lists every known difference with its
# reason. The test fails on a difference that the table does not list, and on a listed
# difference that no longer occurs, so the table always says exactly how the two differ.
#
# What is compared, for every year and set:
#   date       a paired entry falls on the days that gcal gives for its name
#   kind       a paired entry is a holiday (H) exactly when gcal marks it a legal holiday
#              ("+"; for a set compared with several regions, "+" in every one of them)
#   gcal-only  every legal holiday of gcal is paired with an entry
#   ours-only  every holiday (H) entry is paired, or listed as one gcal does not know
set -u
davok=$1 holfile=$2 table=$3 first=$4 last=$5

if ! command -v gcal >/dev/null 2>&1; then
  echo "gcal is missing: scripts/install-deps installs it" >&2
  exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
records="$scratch/records"
: >"$records"

# The sets and their gcal options, from the table's "source" lines.
sed -n 's/^source *| *\(.*[^ ]\) *| *\(.*[^ ]\) *$/\1|\2/p' "$table" >"$scratch/sources"
[ -s "$scratch/sources" ] || { echo "$table names no source" >&2; exit 1; }

while IFS='|' read -r set options; do
  year=$first
  while [ "$year" -le "$last" ]; do
    # Our days: "O|set|year|date|text" for each text of each day.
    if ! "$davok" holidays --file "$holfile" --set "$set" --from "$year-01-01" --to "$year-12-31" \
           --no-paint-sundays >"$scratch/ours" 2>"$scratch/err"; then
      echo "davok holidays failed for [$set] $year:" >&2
      cat "$scratch/err" >&2
      exit 1
    fi
    awk -v set="$set" -v year="$year" '{
        date = $1; line = $0; sub(/^[^ ]+ [^ ]+ /, "", line)
        n = split(line, texts, " / ")
        for (i = 1; i <= n; i++) print "O|" set "|" year "|" date "|" texts[i]
      }' "$scratch/ours" >>"$records"

    # gcal's days: "G|set|year|date|region|marker|name".
    # shellcheck disable=SC2086
    LC_ALL=C gcal -u -X -G --holiday-list=long -H no --date-format='%>04*Y-%>02*M-%1%>02*D%2' \
      $options "$year" >"$scratch/gcal.out" 2>"$scratch/err" || {
      echo "gcal $options $year failed:" >&2; cat "$scratch/err" >&2; exit 1; }
    # In the current year gcal adds how far each day lies from today ("= -9 days").
    sed -E 's/ += .*$//' "$scratch/gcal.out" >"$scratch/gcal"
    if grep -v -E '^.* \([A-Za-z_]+\) +[-+*#] [0-9]{4}-[0-9]{2}-[0-9]{2}$' "$scratch/gcal" | grep -q .; then
      echo "gcal $options $year printed lines in an unknown form:" >&2
      grep -v -E '^.* \([A-Za-z_]+\) +[-+*#] [0-9]{4}-[0-9]{2}-[0-9]{2}$' "$scratch/gcal" >&2
      exit 1
    fi
    sed -E "s/^(.*) \(([A-Za-z_]+)\) +([-+*#]) ([0-9-]+)\$/G|$set|$year|\4|\2|\3|\1/" "$scratch/gcal" >>"$records"
    year=$((year + 1))
  done
done <"$scratch/sources"

# The type letter of every entry of the holiday file and the years it holds in:
# "K|set|text|letter|from|until|years", where the years are those listed after "in".
awk '
  /^[ \t]*\[.*\][ \t]*$/ { s = $0; gsub(/^[ \t]*\[[ \t]*|[ \t]*\][ \t]*$/, "", s); next }
  /=/ && s != "" && $0 !~ /^[ \t]*;/ {
    line = $0; gsub(/^[ \t]+|[ \t]+$/, "", line)
    text = substr(line, 1, index(line, "=") - 1)
    # What follows the last comma: the type letter, then "from", "until" and "in" limits.
    tail = line; sub(/.*,/, "", tail)
    n = split(tail, w, /[ \t]+/); k = 1
    while (k <= n && w[k] == "") k++
    letter = toupper(w[k]); from = -32768; until = 32767; listed = ""
    for (k++; k <= n; k++) {
      if (w[k] == "from") from = w[++k] + 0
      else if (w[k] == "until") until = w[++k] + 0
      else if (w[k] == "in") while (k + 1 <= n && w[k + 1] ~ /^[0-9]+$/) listed = listed " " w[++k]
    }
    print "K|" s "|" text "|" letter "|" from "|" until "|" listed
  }' "$holfile" >>"$records"

awk -F '|' -v first="$first" -v last="$last" -v table="$table" '
  function trim(x) { gsub(/^[ \t]+|[ \t]+$/, "", x); return x }
  # Years of a table line: "all", or years and ranges "2001-2004" separated by blanks.
  function expand(years, key, reason,    n, parts, ab, i, a, b, y) {
    if (years == "all") { for (y = first; y <= last; y++) expect[key SUBSEP y] = reason; return }
    n = split(years, parts, /[ \t]+/)
    for (i = 1; i <= n; i++) {
      if (parts[i] == "") continue
      if (parts[i] ~ /^[0-9]+-[0-9]+$/) { split(parts[i], ab, "-"); a = ab[1] + 0; b = ab[2] + 0 }
      else if (parts[i] ~ /^[0-9]+$/) { a = b = parts[i] + 0 }
      else { print "bad years \"" years "\" in " table; bad = 1; return }
      for (y = a; y <= b; y++) if (y >= first && y <= last) expect[key SUBSEP y] = reason
    }
  }
  FILENAME == table {
    if ($0 ~ /^[ \t]*(#|$)/) next
    for (i = 1; i <= NF; i++) $i = trim($i)
    if ($1 == "source") { sets[$2] = 1 }
    else if ($1 == "same") {
      # Entries paired with the same gcal name are compared as one group ("A + B").
      pair[$2 SUBSEP $3] = $4
      g = $2 SUBSEP $4
      if (g in group) group[g] = group[g] " + " $3; else group[g] = $3
    }
    else if ($1 == "ours-only") { oursOnly[$2 SUBSEP $3] = $4 }
    else if ($1 == "date" || $1 == "kind" || $1 == "gcal-only") {
      if (NF < 5 || $5 == "") { print "a reason is missing: " $0; bad = 1 }
      expand($4, $1 SUBSEP $2 SUBSEP $3, $5)
    }
    else { print "unknown line in " table ": " $0; bad = 1 }
    next
  }
  $1 == "O" { ours[$2 SUBSEP $5 SUBSEP $3] = ours[$2 SUBSEP $5 SUBSEP $3] " " $4; next }
  $1 == "G" {
    k = $2 SUBSEP $7 SUBSEP $3
    if (index(" " gdates[k] " ", " " $4 " ") == 0) gdates[k] = gdates[k] " " $4
    if (!(($2 SUBSEP $3 SUBSEP $5) in regions)) { regions[$2 SUBSEP $3 SUBSEP $5] = 1; nregions[$2 SUBSEP $3]++ }
    if ($6 == "+" && !((k SUBSEP $5) in legal)) { legal[k SUBSEP $5] = 1; nlegal[k]++ }
    gnames[$2 SUBSEP $3 SUBSEP $7] = 1
    next
  }
  $1 == "K" {
    e = $2 SUBSEP $3; i = ++nk[e]
    kl[e SUBSEP i] = $4; kf[e SUBSEP i] = $5; ku[e SUBSEP i] = $6; kin[e SUBSEP i] = $7
    if ($4 == "H") anyH[e] = 1
    entries[e] = 1; next
  }
  # The type letter of the entry of that text that holds in the year, or "".
  function letterIn(e, y,    i) {
    for (i = 1; i <= nk[e]; i++)
      if (y >= kf[e SUBSEP i] && y <= ku[e SUBSEP i] && (kin[e SUBSEP i] == "" || index(kin[e SUBSEP i] " ", " " y " ")))
        return kl[e SUBSEP i]
    return ""
  }
  function sorted(list,    n, a, i, j, t, out) {
    n = split(list, a, " ")
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    out = ""; for (i = 1; i <= n; i++) out = out (i > 1 ? " " : "") a[i]
    return out
  }
  # gcal marks the name a legal holiday in every region of the set in that year.
  function isLegal(set, name, year) {
    return nlegal[set SUBSEP name SUBSEP year] > 0 && nlegal[set SUBSEP name SUBSEP year] == nregions[set SUBSEP year]
  }
  function found(kind, set, name, year, detail,    key) {
    key = kind SUBSEP set SUBSEP name SUBSEP year
    seen[key] = 1
    if (!(key in expect)) { print "unexpected " kind " difference: [" set "] " name " " year ": " detail; bad = 1 }
  }
  END {
    for (e in pair) if (!(e in entries)) {
      split(e, parts, SUBSEP); print "[" parts[1] "] has no entry \"" parts[2] "\""; bad = 1
    }
    for (g in group) {
      split(g, parts, SUBSEP); set = parts[1]; name = parts[2]; label = group[g]
      n = split(label, texts, / \+ /)
      known = 0
      for (y = first; y <= last; y++) if ((set SUBSEP y SUBSEP name) in gnames) known = 1
      if (!known) { print "gcal never names \"" name "\" for [" set "]"; bad = 1 }
      for (y = first; y <= last; y++) {
        o = ""; for (i = 1; i <= n; i++) o = o ours[set SUBSEP texts[i] SUBSEP y]
        holiday = 1
        for (i = 1; i <= n; i++) if (letterIn(set SUBSEP texts[i], y) != "H") holiday = 0
        o = sorted(o); g2 = sorted(gdates[set SUBSEP name SUBSEP y])
        if (o != g2) found("date", set, label, y, "ours \"" o "\", gcal \"" g2 "\" (" name ")")
        if (o != "" && g2 != "" && holiday != isLegal(set, name, y))
          found("kind", set, label, y, "ours " (holiday ? "H" : "not H") ", gcal " (isLegal(set, name, y) ? "legal" : "not legal") " (" name ")")
      }
    }
    for (k in gnames) {
      split(k, parts, SUBSEP); set = parts[1]; y = parts[2]; name = parts[3]
      if (!((set SUBSEP name) in group) && isLegal(set, name, y))
        found("gcal-only", set, name, y, "a legal holiday of gcal that the set does not pair")
    }
    for (e in entries) {
      split(e, parts, SUBSEP); set = parts[1]; text = parts[2]
      if (!(set in sets) || !(e in anyH)) continue
      if (!((set SUBSEP text) in pair) && !(e in oursOnly)) { print "[" set "] " text ": a holiday that is neither paired nor listed as ours-only"; bad = 1 }
    }
    for (key in expect) if (!(key in seen)) {
      split(key, parts, SUBSEP)
      print "listed " parts[1] " difference no longer occurs: [" parts[2] "] " parts[3] " " parts[4]; bad = 1
    }
    exit bad
  }
' "$table" "$records"
status=$?
[ "$status" -eq 0 ] && echo "the sets agree with gcal from $first to $last, but for the listed differences"
exit "$status"
