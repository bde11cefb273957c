#!/bin/sh
# untrusted_files_test.sh DAVOK: a user's folder or file that another user could have
# written is not used. As the user nobody (through setpriv) with a copy of the program in a
# folder of root's, as a system install has it: a ~/.config/davok that all may write,
# one of root's that all may write, a link to another user's folder, and a DAVOK.INI that
# all may write are each refused with one line that names them, and the shipped settings
# apply; the user's own files, and root's, are used. A copy of the program in a folder of
# its user's own (a self-built copy) that others may write gives the built-in defaults.
# Needs root; the other user is a number without a name.
set -u
davok=$1
if [ "$(id -u)" -ne 0 ]; then
  echo "untrusted files test skipped: the users nobody and 12345 need root"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 0755 "$work"
fail() { echo "untrusted files test: $*" >&2; exit 1; }

uid=$(id -u nobody) gid=$(id -g nobody) other=12345
home=$work/home
mkdir -m 0700 "$home" && chown "$uid:$gid" "$home"
# The system install: the program and its shipped settings (time zone 2) in a folder of root's.
mkdir -m 0755 "$work/install"
cp "$davok" "$work/install/davok"
printf '[DAVOK]\nTimeZone=2\n' >"$work/install/DAVOK.INI"
chmod 0644 "$work/install/DAVOK.INI"
as_nobody() {
  setpriv --reuid="$uid" --regid="$gid" --clear-groups env -i HOME="$home" PATH=/usr/bin:/bin "$@"
}
mine=$home/.config/davok
# A fresh ~/.config/davok of nobody's, mode 0700, holding a DAVOK.INI of time zone 5.
fresh() {
  rm -rf "$home/.config" "$work/elsewhere"
  as_nobody sh -c "mkdir -p -m 0700 '$mine' && printf '[DAVOK]\nTimeZone=5\n' >'$mine/DAVOK.INI' &&
                   chmod 0644 '$mine/DAVOK.INI'"
}
# expect ZONE MESSAGE: `davok settings TimeZone` as nobody prints ZONE, and standard error
# is MESSAGE alone (nothing when it is empty).
expect() {
  as_nobody "$work/install/davok" settings TimeZone >"$work/out" 2>"$work/err" || fail "$case: exit $?: $(cat "$work/err")"
  [ "$(cat "$work/out")" = "$1" ] || fail "$case: time zone $(cat "$work/out"), not $1"
  [ "$(cat "$work/err")" = "$2" ] || fail "$case: standard error: $(cat "$work/err")"
  echo "untrusted files test: $case: time zone $1${2:+; }$2"
}
writable() { echo "Not using $1: other users can write to it (chmod go-w $1 makes it yours alone)"; }
foreign() { echo "Not using $1: it belongs to another user (remove it, or make it yours)"; }

case="no folder of the user's"; rm -rf "$home/.config"; expect 2 ""
case="the user's own folder and file"; fresh; expect 5 ""
case="a DAVOK.INI of root's"; fresh; chown 0:0 "$mine/DAVOK.INI"; expect 5 ""

case="a folder that all may write"; fresh; chmod 0777 "$mine"; expect 2 "$(writable "$mine")"
# Nor is anything saved into it.
if as_nobody "$work/install/davok" settings TimeZone 3 >/dev/null 2>"$work/err"; then
  fail "a setting was saved into a folder that all may write"
fi
[ "$(cat "$work/err")" = "$(writable "$mine")" ] || fail "the refused save said: $(cat "$work/err")"
grep -qx 'TimeZone=5' "$mine/DAVOK.INI" || fail "the refused save changed $mine/DAVOK.INI"

case="a folder of root's that all may write"; fresh; chown 0:0 "$mine"; chmod 0777 "$mine"
expect 2 "$(writable "$mine")"
case="a group-writable folder"; fresh; chmod 0770 "$mine"; expect 2 "$(writable "$mine")"

case="a link to another user's folder"; fresh
mkdir -m 0755 "$work/elsewhere" && printf '[DAVOK]\nTimeZone=6\n' >"$work/elsewhere/DAVOK.INI"
chown -R "$other:$other" "$work/elsewhere"
rm -rf "$mine" && ln -s "$work/elsewhere" "$mine"
expect 2 "$(foreign "$mine")"

case="a DAVOK.INI that all may write"; fresh; chmod 0666 "$mine/DAVOK.INI"
expect 2 "$(writable "$mine/DAVOK.INI")"
case="a DAVOK.INI of another user's"; fresh; chown "$other" "$mine/DAVOK.INI"
expect 2 "$(foreign "$mine/DAVOK.INI")"

# A self-built copy in root's own folder, run by root: its folder is the user's.
self=$work/self
mkdir -m 0755 "$self"
cp "$davok" "$self/davok"
printf '[DAVOK]\nTimeZone=7\n' >"$self/DAVOK.INI"
chmod 0644 "$self/DAVOK.INI"
self_expect() {
  env -i HOME="$work/root-home" PATH=/usr/bin:/bin "$self/davok" settings TimeZone >"$work/out" 2>"$work/err" ||
    fail "$case: exit $?"
  [ "$(cat "$work/out")" = "$1" ] || fail "$case: time zone $(cat "$work/out"), not $1"
  [ "$(cat "$work/err")" = "$2" ] || fail "$case: standard error: $(cat "$work/err")"
  echo "untrusted files test: $case: time zone $1${2:+; }$2"
}
case="a self-built copy"; self_expect 7 ""
case="a self-built copy that all may write"; chmod 0777 "$self"; self_expect 1 "$(writable "$self")"
chmod 0755 "$self"
case="a self-built copy's DAVOK.INI that all may write"; chmod 0666 "$self/DAVOK.INI"
self_expect 1 "$(writable "$self/DAVOK.INI")"
exit 0
