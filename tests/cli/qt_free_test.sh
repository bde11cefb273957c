#!/bin/sh
# qt_free_test.sh DAVOK DATA_DIR: davok's engine commands load no Qt library and no libcurl,
# and libical only for a calendar; the commands that need Qt reach davok-qt beside the real
# davok, or say why they cannot.
set -u
davok=$1 data=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

ldd "$davok" >"$scratch/ldd" 2>&1 || fail "ldd $davok: $(cat "$scratch/ldd")"
grep -q 'libc\.so' "$scratch/ldd" || fail "ldd lists no libc: $(cat "$scratch/ldd")"
grep -i 'qt' "$scratch/ldd" && fail "$davok links Qt"

# Every library that the dynamic loader maps, dlopen included, is in its debug log.
no_qt_loaded() {
  rm -f "$scratch"/libs.*
  (cd "$data" && LD_DEBUG=libs LD_DEBUG_OUTPUT="$scratch/libs" "$davok" "$@" >/dev/null 2>&1)
  cat "$scratch"/libs.* >"$scratch/libs" 2>/dev/null
  grep -q 'calling init: .*libc\.so' "$scratch/libs" || { fail "davok $*: no loader log"; return; }
  grep -i 'libqt' "$scratch/libs" && fail "davok $* loaded Qt"
  # Nor libcurl: it is opened only when a calendar on a server is fetched.
  grep -i 'libcurl' "$scratch/libs" && fail "davok $* loaded libcurl"
}
no_qt_loaded --help
no_qt_loaded eval 2024 "last friday in every month"
no_qt_loaded moons --from 2024-01-01 --to 2024-12-31
no_qt_loaded holidays --file sample.hol --set Sample --from 2024-01-01 --to 2024-12-31
no_qt_loaded frobnicate
no_qt_loaded render --help
no_qt_loaded print --type month --help

# libical, and the ICU it brings, are loaded only for a job that includes a calendar.
grep -i 'libical\|libicu' "$scratch/ldd" && fail "$davok links libical"
ical_loaded() {  # yes|no COMMAND...
  wanted=$1
  shift
  rm -f "$scratch"/libs.*
  (cd "$data" && LD_DEBUG=libs LD_DEBUG_OUTPUT="$scratch/libs" "$davok" "$@" >/dev/null 2>&1)
  cat "$scratch"/libs.* >"$scratch/libs" 2>/dev/null
  if grep -q 'calling init: .*libical' "$scratch/libs"; then loaded=yes; else loaded=no; fi
  [ "$loaded" = "$wanted" ] || fail "davok $*: libical loaded: $loaded"
}
ical_loaded no eval 2024 "last friday in every month"
ical_loaded no moons --from 2024-01-01 --to 2024-12-31
ical_loaded no holidays --file sample.hol --set Sample --from 2024-01-01 --to 2024-12-31
ical_loaded yes holidays --file family.hol --set Family --from 2024-03-01 --to 2024-03-07 --dir .

# expect STATUS EXPECTED_STDERR COMMAND...: the command's exit status and standard error.
expect() {
  status=$1 message=$2
  shift 2
  "$@" >/dev/null 2>"$scratch/err"
  actual=$?
  [ "$actual" -eq "$status" ] || fail "$* exited with $actual, not $status"
  [ "$(cat "$scratch/err")" = "$message" ] || fail "$* said: $(cat "$scratch/err")"
}

# Through a link in another folder, davok still finds davok-qt beside its own file.
mkdir "$scratch/bin"
ln -s "$davok" "$scratch/bin/davok"
expect 2 "davok: --type: 'x' is not halfyear, month, week, monthbox or year" \
  "$scratch/bin/davok" render --type x --date 2024-01-01 --output x.png
expect 2 "davok: Unknown option 'x'." "$scratch/bin/davok" print --x

# davok-qt runs only what davok hands over.
expect 2 "davok: unknown command 'eval'; davok --help lists the commands" \
  "$(dirname "$davok")/davok-qt" eval 2024 "dec 25"

# Without davok-qt, or with one that cannot run: one line naming it, and status 1.
mkdir "$scratch/alone"
cp "$davok" "$scratch/alone/davok"
for command in "" render print; do
  expect 1 "davok: cannot run $scratch/alone/davok-qt: No such file or directory" "$scratch/alone/davok" $command
done
expect 0 "" "$scratch/alone/davok" eval 2024 "dec 25"
# Without the calendar module beside it, a set that includes a calendar stops and names it.
(cd "$data" && "$scratch/alone/davok" holidays --file family.hol --set Family --from 2024-03-01 --to 2024-03-07 \
  --dir . >/dev/null 2>"$scratch/err")
status=$?
[ "$status" -eq 1 ] || fail "holidays without the calendar module exited with $status"
grep -q "Unable to read iCalendar files: $scratch/alone/davok-calendars.so cannot be loaded" "$scratch/err" ||
  fail "holidays without the calendar module said: $(cat "$scratch/err")"
# The help of render and print is davok's own.
expect 0 "" "$scratch/alone/davok" render --help
expect 0 "" "$scratch/alone/davok" print --help
: >"$scratch/alone/davok-qt"
chmod 644 "$scratch/alone/davok-qt"
expect 1 "davok: cannot run $scratch/alone/davok-qt: Permission denied" "$scratch/alone/davok" render

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "all checks passed"
