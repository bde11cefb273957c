#!/bin/sh
# settings_write_test.sh DAVOK: `davok settings KEY VALUE` writes DAVOK.INI as Options > Save
# does. A write-protected file (for root as well), a FIFO and a link to a device are refused
# with "Unable to write to" and the cause, and left as they are; a link is written at its target; two
# programs writing at once keep each other's keys while a reader only ever sees whole files.
set -u
davok=$1
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
dir=$work/files
mkdir "$dir"
ini=$dir/DAVOK.INI
fail() { echo "settings write test: $*" >&2; exit 1; }

"$davok" settings --dir "$dir" TimeZone 5 || fail "the first write failed"
[ "$(cat "$ini")" = "$(printf '[DAVOK]\nTimeZone=5')" ] || fail "first write: $(cat "$ini")"
[ "$("$davok" settings --dir "$dir" TimeZone)" = 5 ] || fail "TimeZone does not read back"

chmod a-w "$ini"
if "$davok" settings --dir "$dir" TimeZone 6 2>"$work/err"; then fail "a write-protected file was written"; fi
grep -qx "Unable to write to $ini: Permission denied" "$work/err" || fail "protected file: $(cat "$work/err")"
[ "$("$davok" settings --dir "$dir" TimeZone)" = 5 ] || fail "the protected file changed"
chmod u+w "$ini"

mkdir "$dir/real" && mv "$ini" "$dir/real/settings.ini" && ln -s real/settings.ini "$ini"
"$davok" settings --dir "$dir" TimeZone 7 || fail "writing through a link failed"
[ -L "$ini" ] || fail "the link was replaced"
grep -qx 'TimeZone=7' "$dir/real/settings.ini" || fail "the link's target was not written"

for odd in fifo device; do
  rm -f "$ini"
  if [ $odd = fifo ]; then mkfifo "$ini"; else ln -s /dev/full "$ini"; fi
  if "$davok" settings --dir "$dir" TimeZone 8 2>"$work/err"; then fail "the $odd was written"; fi
  grep -qx "Unable to write to $ini: not a regular file" "$work/err" || fail "$odd: $(cat "$work/err")"
done
[ -L "$ini" ] && [ -c /dev/full ] || fail "the link to the device was replaced"
rm -f "$ini"

# Two writers, each with its own keys, and a reader.
"$davok" settings --dir "$dir" Editor start && "$davok" settings --dir "$dir" Viewer start || fail "set-up"
writer() {
  i=0
  while [ $i -lt 15 ]; do
    "$davok" settings --dir "$dir" "$1" "round $i" || echo "$1 round $i failed" >>"$work/failures"
    i=$((i + 1))
  done
}
writer Editor & first=$!
writer Viewer & second=$!
while kill -0 $first 2>/dev/null || kill -0 $second 2>/dev/null; do
  lines=$(wc -l <"$ini")
  [ "$lines" -eq 3 ] || echo "a reader saw $lines lines" >>"$work/failures"
done
wait $first $second
[ ! -e "$work/failures" ] || fail "$(sort -u "$work/failures" | head -3)"
[ "$("$davok" settings --dir "$dir" Editor)" = "round 14" ] || fail "Editor lost its last value"
[ "$("$davok" settings --dir "$dir" Viewer)" = "round 14" ] || fail "Viewer lost its last value"
[ "$(ls -A "$dir")" = "$(printf 'DAVOK.INI\nreal')" ] || fail "left behind: $(ls -A "$dir")"
echo "settings write test: passed"
