#!/bin/sh
# Runs a program on an X display of its own: a fresh Xvfb with openbox managing its
# windows, as a desktop would, and no session bus. Both are stopped afterwards, by their process ids.
#   run_under_openbox.sh PROGRAM [ARGUMENT...]
# Needs Xvfb, openbox and xprop (Debian: xvfb, openbox, x11-utils). Ends with the
# program's exit status, or 1 when the display or the window manager does not come up.
set -eu

work=$(mktemp -d)
xvfb=""
openbox=""
stop() {
  # The window manager first, while its display is still there.
  for pid in $openbox $xvfb; do
    kill "$pid" 2>/dev/null || true
    i=0
    while kill -0 "$pid" 2>/dev/null; do
      i=$((i + 1))
      [ "$i" -le 50 ] || { kill -9 "$pid" 2>/dev/null || true; break; }
      sleep 0.1
    done
  done
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 1' INT TERM HUP

# Xvfb picks a free display and writes its number to descriptor 3, so that tests run in
# parallel never share a display.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
i=0
until [ -s "$work/display" ]; do
  i=$((i + 1))
  if [ "$i" -gt 100 ] || ! kill -0 "$xvfb" 2>/dev/null; then
    echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1
  fi
  sleep 0.1
done
DISPLAY=:$(cat "$work/display")
export DISPLAY

# openbox with the system's configuration only, never a user's.
mkdir -m 0700 "$work/config" "$work/runtime"
XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
openbox=$!
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  i=$((i + 1))
  if [ "$i" -gt 100 ] || ! kill -0 "$openbox" 2>/dev/null; then
    echo "openbox did not start:" >&2; cat "$work/openbox.log" >&2; exit 1
  fi
  sleep 0.1
done

# No session bus: the program must not reach the user's, and without an address libdbus
# would try to start one for the new display.
status=0
DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb \
  "$@" || status=$?
exit "$status"
