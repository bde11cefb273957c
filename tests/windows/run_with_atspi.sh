#!/bin/sh
# Runs a program as a screen reader's neighbour: on a private session bus with the
# accessibility bus of at-spi2-core started on it, on a display of its own with openbox
# (run_under_openbox.sh), and with Qt's bridge to that bus always on.
#   run_with_atspi.sh PROGRAM [ARGUMENT...]
# Needs dbus-run-session (dbus), at-spi2-core, Xvfb, openbox and xprop. Where one of them
# is missing, or the accessibility bus does not come up, it says why on standard output and
# ends with 77, which the test counts as skipped; otherwise with the program's exit status.
set -eu

skip() {
  echo "SKIPPED: $*"
  exit 77
}

here=$(cd "$(dirname "$0")" && pwd)
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || skip "no at-spi-bus-launcher (Debian: at-spi2-core)"
command -v dbus-run-session >/dev/null 2>&1 || skip "no dbus-run-session (Debian: dbus)"
command -v dbus-send >/dev/null 2>&1 || skip "no dbus-send (Debian: dbus)"
command -v Xvfb >/dev/null 2>&1 || skip "no Xvfb (Debian: xvfb)"
command -v openbox >/dev/null 2>&1 || skip "no openbox (Debian: openbox)"

# The accessibility bus keeps its socket in the runtime folder: one of our own.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 0700 "$runtime"

status=0
XDG_RUNTIME_DIR="$runtime" dbus-run-session -- sh -c '
  # Qt looks for the accessibility bus only once it is running, so start it first.
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 || exit 78
  bus=$DBUS_SESSION_BUS_ADDRESS
  exec "$0" env DBUS_SESSION_BUS_ADDRESS="$bus" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$@"
' "$here/run_under_openbox.sh" "$@" 2>"$runtime/bus.log" || status=$?
if [ "$status" -eq 78 ]; then
  cat "$runtime/bus.log"
  skip "the accessibility bus did not start on a private session bus"
fi
# The session bus's own complaints (an fd limit that root may not raise) are not the program's.
grep -v -e "Failed to set fd limit" -e "Activating service" -e "Successfully activated" "$runtime/bus.log" >&2 || true
exit "$status"
