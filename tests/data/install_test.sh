#!/bin/sh
# install_test.sh CMAKE BUILD_DIR SOURCE_DIR
#
# Installs the build into a fresh prefix twice, with the user's files changed in between,
# and runs the installed launcher from another directory:
#   - the layout: the program (davok, davok-qt and davok-calendars.so beside it) and its
#     files in lib/davok, the launcher bin/davok a link to davok, the desktop entry naming
#     the launcher, the icon, the manual page and the metainfo;
#   - a second install keeps the user's DAVOK.INI and DAVOK.HOL, and puts back a
#     DAVOK.LNG that the user removed;
#   - the launcher runs --help, and moons and render read the DAVOK.INI beside the
#     program, wherever it is started from; holidays reads an included calendar;
#   - a staged install (DESTDIR) of a system prefix names the final paths.
set -u
cmake=$1
build=$(cd "$2" && pwd) && source=$(cd "$3" && pwd) || exit 1
data="$source/data"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
app="$prefix/lib/davok"
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
same() { cmp -s "$1" "$2" || fail "$2 differs from $1"; }

install_into() {
  "$cmake" --install "$build" --prefix "$1" >"$scratch/install.log" 2>&1 || {
    cat "$scratch/install.log"; echo "FAIL: cmake --install --prefix $1"; exit 1; }
}

# The desktop entry as it must be installed for the launcher $1.
expected_desktop() {
  sed "s|@DAVOK_LAUNCHER@|$1|" "$data/davok.desktop.in"
}

check_layout() {
  for program in davok davok-qt; do
    [ -f "$app/$program" ] && [ -x "$app/$program" ] || fail "$app/$program is not an executable file"
  done
  [ -f "$app/davok-calendars.so" ] || fail "$app/davok-calendars.so, the calendar module, is missing"
  [ -L "$prefix/bin/davok" ] || fail "$prefix/bin/davok is not a link"
  [ "$(readlink "$prefix/bin/davok")" = "../lib/davok/davok" ] ||
    fail "$prefix/bin/davok points to $(readlink "$prefix/bin/davok")"
  if [ -f "$data/DAVOK.HTM" ]; then same "$data/DAVOK.HTM" "$app/DAVOK.HTM"; fi
  same "$data/davok.svg" "$prefix/share/icons/hicolor/scalable/apps/davok.svg"
  same "$data/davok.1" "$prefix/share/man/man1/davok.1"
  same "$data/org.example.davok.metainfo.xml" "$prefix/share/metainfo/org.example.davok.metainfo.xml"
  expected_desktop "$prefix/bin/davok" >"$scratch/davok.desktop"
  same "$scratch/davok.desktop" "$prefix/share/applications/davok.desktop"
}

echo "== first install"
install_into "$prefix"
check_layout
for file in DAVOK.INI DAVOK.HOL DAVOK.LNG; do same "$data/$file" "$app/$file"; done

echo "== second install over the user's files"
# The user breaks the start rule (so that a page cannot be drawn with this file), adds a
# set and removes the languages.
sed 's/^DSTOn=.*/DSTOn=Last Sunday in March/' "$data/DAVOK.INI" >"$app/DAVOK.INI"
printf '[Mine]\nMy day=jun 1, H\n' >>"$app/DAVOK.HOL"
cp "$app/DAVOK.INI" "$scratch/user.ini"
cp "$app/DAVOK.HOL" "$scratch/user.hol"
rm "$app/DAVOK.LNG"
install_into "$prefix"
check_layout
same "$scratch/user.ini" "$app/DAVOK.INI"
same "$scratch/user.hol" "$app/DAVOK.HOL"
same "$data/DAVOK.LNG" "$app/DAVOK.LNG"

echo "== the launcher, from another directory"
mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere" || exit 1
PATH="$prefix/bin:$PATH"
export PATH

if davok --help >help.txt 2>&1; then
  [ "$(head -n 1 help.txt)" = "Usage: davok [COMMAND [OPTIONS]]" ] || fail "davok --help printed: $(cat help.txt)"
else
  fail "davok --help failed: $(cat help.txt)"
fi

# moons reads the DAVOK.INI beside the program, as render does: its broken start rule,
# and with that rule given, its end rule (the last Sunday in October).
if davok moons --from 2024-10-01 --to 2024-10-31 >moons.txt 2>&1; then fail "davok moons took the broken rule"; fi
[ "$(cat moons.txt)" = "There's an error in your DSTOn string..." ] || fail "davok moons printed: $(cat moons.txt)"
cat >moons.expected <<'EOF'
2024-10-02 20:49 new moon
2024-10-10 20:55 first quarter
2024-10-17 13:26 full moon
2024-10-24 10:02 last quarter
EOF
davok moons --from 2024-10-01 --to 2024-10-31 --dst-on "Last Sunday in March at 0200" >moons.txt 2>&1 ||
  fail "davok moons failed: $(cat moons.txt)"
cmp -s moons.expected moons.txt || fail "davok moons printed: $(cat moons.txt)"

# The user's broken rule stops the page: so render read the installed DAVOK.INI.
if davok render --type month --date 2024-12-01 --output broken.png >render.txt 2>&1; then
  fail "render with the user's broken DSTOn rule succeeded"
elif [ "$(cat render.txt)" != "There's an error in your DSTOn string..." ]; then
  fail "render with the user's broken DSTOn rule printed: $(cat render.txt)"
fi
[ -e broken.png ] && fail "render wrote a page despite the broken rule"

cp "$data/DAVOK.INI" "$app/DAVOK.INI"
if davok render --type month --date 2024-12-01 --output december.png >render.txt 2>&1; then
  [ "$(head -c 8 december.png | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "december.png is no PNG file"
else
  fail "render with the shipped settings failed: $(cat render.txt)"
fi

# The installed davok reads an included calendar through the module beside it.
printf '[Cal]\n@include own.ics\n' >cal.hol
printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\nBEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:20240302\r\nSUMMARY:Own day\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n' >own.ics
davok holidays --file cal.hol --set Cal --from 2024-03-02 --to 2024-03-02 --no-paint-sundays >cal.txt 2>&1 ||
  fail "davok holidays with a calendar failed: $(cat cal.txt)"
[ "$(cat cal.txt)" = "2024-03-02 text Own day" ] || fail "davok holidays with a calendar printed: $(cat cal.txt)"

echo "== a staged install of a system prefix"
DESTDIR="$scratch/stage" "$cmake" --install "$build" --prefix /usr >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; fail "staged install"; }
for file in DAVOK.INI DAVOK.HOL DAVOK.LNG; do same "$data/$file" "$scratch/stage/usr/lib/davok/$file"; done
[ -x "$scratch/stage/usr/lib/davok/davok-qt" ] || fail "the staged install has no davok-qt beside davok"
[ -f "$scratch/stage/usr/lib/davok/davok-calendars.so" ] || fail "the staged install has no calendar module"
expected_desktop /usr/bin/davok >"$scratch/davok.desktop"
same "$scratch/davok.desktop" "$scratch/stage/usr/share/applications/davok.desktop"
[ "$(readlink "$scratch/stage/usr/bin/davok")" = "../lib/davok/davok" ] || fail "the staged launcher is no link to ../lib/davok/davok"

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "all install checks passed"
