#!/usr/bin/env python3
"""The main window and the preview as a screen reader such as Orca meets them over AT-SPI.

Starts SUBJECT (atspi_subject: the main window on 16 December 2026, month calendar) and
walks its accessibility tree: every object that takes the focus or a press has a role and
a name, in the main window, the Options dialog, the About box and the preview; the month
grid's selected cell names the date of the day boxes, takes the focus and follows the arrow
keys, with a focus event for each day; the Options lists are named by their groups and the
About note is enabled text; the preview is a window named "Preview" whose page has a name
and a description. Run by run_with_atspi.sh, which gives
it a session bus with the accessibility bus and a display with a window manager.

    atspi_walk.py SUBJECT

Exits 0 when everything holds, 1 at the first fault (named on standard error), 77 with the
reason on standard output when pyatspi is missing.
"""

import calendar
import os
import subprocess
import sys
import time

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import GLib
    import pyatspi
except (ImportError, ValueError) as error:
    print(f"SKIPPED: pyatspi cannot be imported ({error}; Debian: python3-pyatspi)")
    sys.exit(77)

WAIT_SECONDS = 20
# What a user acts on; a focusable object of any other role counts as well.
INTERACTIVE_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_TOGGLE_BUTTON,
    pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_TABLE,
    pyatspi.ROLE_TABLE_CELL,
    pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_MENU,
}
MOST_DEPTH = 32


class Fault(Exception):
    pass


def pump(seconds=0.05):
    """Lets the bus deliver what it holds for a moment."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def wait_for(what, test):
    end = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < end:
        result = test()
        if result:
            return result
        pump(0.1)
    raise Fault(f"after {WAIT_SECONDS} s still waiting for {what}")


def fresh(accessible):
    accessible.clear_cache()
    return accessible


def children(accessible):
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield child


def walk(accessible, depth=0):
    if accessible is None or depth > MOST_DEPTH:
        return
    yield accessible
    for child in children(accessible):
        yield from walk(child, depth + 1)


def has(accessible, state):
    return fresh(accessible).getState().contains(state)


def find(root, test):
    for accessible in walk(root):
        if test(accessible):
            return accessible
    return None


def application_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        try:
            if app.get_process_id() == pid:
                return app
        except GLib.Error:
            continue
    return None


def check_names(window):
    """Every interactive object that shows has a role and a name."""
    seen = 0
    unnamed = []
    for accessible in walk(window):
        role = accessible.getRole()
        state = accessible.getState()
        if role not in INTERACTIVE_ROLES and not state.contains(pyatspi.STATE_FOCUSABLE):
            continue
        if not state.contains(pyatspi.STATE_SHOWING):
            continue
        seen += 1
        if role in (pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_FILLER) or not accessible.name.strip():
            unnamed.append(f"{accessible.getRoleName()} '{accessible.name}' in '{accessible.parent.name}'")
    if unnamed:
        raise Fault(f"{window.name}: objects without a role or a name: " + "; ".join(unnamed))
    return seen


def date_in_words(year, month, day):
    weekday = calendar.weekday(year, month, day)
    return f"{calendar.day_name[weekday]} {day} {calendar.month_name[month]} {year}"


def spin_value(window, name):
    spin = find(window, lambda a: a.getRole() == pyatspi.ROLE_SPIN_BUTTON and a.name == name)
    if spin is None:
        raise Fault(f"no spin button named {name}")
    return int(spin.queryValue().currentValue)


def selected_cells(table):
    return [cell for cell in children(fresh(table)) if has(cell, pyatspi.STATE_SELECTED)]


def check_grid(window, heard):
    table = find(window, lambda a: a.getRole() == pyatspi.ROLE_TABLE)
    if table is None:
        raise Fault("the month grid is not a table")
    if table.name != "Day of the month":
        raise Fault(f"the month grid is named '{table.name}'")
    grid = table.queryTable()
    if grid.nColumns != 7 or table.childCount != 31:
        raise Fault(f"the grid of December 2026 has {grid.nColumns} columns and {table.childCount} cells")

    def shown_date():
        return date_in_words(spin_value(window, "Year"), spin_value(window, "Month"), spin_value(window, "Day"))

    selected = selected_cells(table)
    if [cell.name for cell in selected] != [shown_date()]:
        raise Fault(f"selected cells {[cell.name for cell in selected]}, the day boxes show {shown_date()}")
    first = grid.getAccessibleAt(0, 1)  # December 2026 begins on a Tuesday
    if first is None or first.name != "Tuesday 1 December 2026":
        raise Fault(f"row 0, column 1 holds {first.name if first else None}")

    table.queryComponent().grabFocus()
    wait_for("the selected day to take the focus",
             lambda: any(has(cell, pyatspi.STATE_FOCUSED) for cell in selected_cells(table)))
    for key, day in (("Right", 17), ("Down", 24), ("Left", 23)):
        heard.clear()
        subprocess.run(["xdotool", "key", key], check=True, timeout=WAIT_SECONDS)
        expected = date_in_words(2026, 12, day)
        wait_for(f"{key} to select {expected}",
                 lambda: [cell.name for cell in selected_cells(table)] == [expected])
        wait_for(f"a focus event for {expected}", lambda: expected in heard)
        if spin_value(window, "Day") != day:
            raise Fault(f"after {key} the day box shows {spin_value(window, 'Day')}, not {day}")
        focused = [cell.name for cell in selected_cells(table) if has(cell, pyatspi.STATE_FOCUSED)]
        if focused != [expected]:
            raise Fault(f"after {key} the focused cells are {focused}")


def check_preview(app, window):
    press(window, pyatspi.ROLE_PUSH_BUTTON, "Preview")
    preview = window_named(app, "Preview")
    if preview.getRole() != window.getRole():
        raise Fault(f"the preview is a {preview.getRoleName()}, the main window a {window.getRoleName()}")
    expected = "December 2026, Tuesday 1 December 2026 \u2013 Thursday 31 December 2026"
    stop = wait_for("the preview's page in words",
                    lambda: find(fresh(preview), lambda a: has(a, pyatspi.STATE_FOCUSABLE) and a.name == expected))
    if "2026-12-25 holiday Juldagen" not in stop.description.split("\n"):
        raise Fault(f"the preview's page is described as '{stop.description}'")
    check_names(preview)


def press(window, role, name):
    button = find(window, lambda a: a.getRole() == role and a.name == name)
    if button is None:
        raise Fault(f"no {role.value_nick} named {name} in {window.name}")
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press") if "Press" in names else 0)


def window_named(app, name):
    return wait_for(f"a window named {name}",
                    lambda: next((w for w in children(fresh(app)) if w.name == name and has(w, pyatspi.STATE_SHOWING)),
                                 None))


def check_options(app, window):
    press(window, pyatspi.ROLE_PUSH_BUTTON, "Options")
    dialog = window_named(app, "Options")
    check_names(dialog)
    lists = sorted(a.name for a in walk(dialog) if a.getRole() == pyatspi.ROLE_COMBO_BOX)
    if lists != ["Holidays & Quotes", "Language"]:
        raise Fault(f"the Options lists are named {lists}")
    press(dialog, pyatspi.ROLE_PUSH_BUTTON, "OK")
    wait_for("the Options dialog to close", lambda: not has(dialog, pyatspi.STATE_SHOWING))


def check_about(app, window):
    press(window, pyatspi.ROLE_PUSH_BUTTON, "About")
    box = window_named(app, "About DAVOK")
    check_names(box)
    note = find(box, lambda a: "T-shirt" in a.name)
    if note is None or note.getRole() not in (pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL):
        raise Fault(f"the About note is {note.getRoleName() if note else 'nowhere'}")
    if not has(note, pyatspi.STATE_ENABLED):
        raise Fault("the About note is disabled")
    press(box, pyatspi.ROLE_PUSH_BUTTON, "OK")
    wait_for("the About box to close", lambda: not has(box, pyatspi.STATE_SHOWING))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    subject = subprocess.Popen([sys.argv[1]])
    heard = []

    def on_focus(event):
        if event.detail1 == 1 and event.source is not None:
            heard.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    try:
        app = wait_for("the program on the accessibility bus", lambda: application_of(subject.pid))
        window = wait_for("the main window",
                          lambda: next((w for w in children(fresh(app)) if w.name == "DAVOK 2.0"), None))
        seen = check_names(window)
        if seen < 40:
            raise Fault(f"the walk met only {seen} interactive objects in the main window")
        check_grid(window, heard)
        check_options(app, window)
        check_about(app, window)
        check_preview(app, window)
        print(f"main window: {seen} interactive objects, all named; the grid follows the keys; "
              "the Options lists and the About note read right; the preview reads its page")
        return 0
    except (Fault, GLib.Error) as fault:
        print(f"atspi_walk: {fault}", file=sys.stderr)
        return 1
    finally:
        pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
        subject.terminate()
        try:
            subject.wait(timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            subject.kill()
            subject.wait()


if __name__ == "__main__":
    sys.exit(main())
