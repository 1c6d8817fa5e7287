# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Corvatel as a screen reader sees it, from outside the process, over AT-SPI.

Started by atspi_session.sh on an X server and accessibility bus of its own. Starts the real
program, finds it on the bus, walks its tree and checks that every control a user operates
is named by what it is for, that the readouts can be read, and that the sliders, check boxes
and buttons work through the interfaces a screen reader uses.

Usage: atspi_test.py PROGRAM LAYOUT_CPP
"""

import re
import subprocess
import sys
import time

import pyatspi

APPEAR_SECONDS = 60  # for the program to show its window on the bus
SETTLE_SECONDS = 20  # for a readout to follow a change
EXIT_SECONDS = 30  # for the program to end after Quit

# The kinds of control in window/layout.cpp a user operates, and the roles they have on the bus.
OPERATED = {
    "Slider": pyatspi.ROLE_SCROLL_BAR,
    "TextBox": pyatspi.ROLE_TEXT,
    "CheckBox": pyatspi.ROLE_CHECK_BOX,
    "ComboBox": pyatspi.ROLE_COMBO_BOX,
    "Button": pyatspi.ROLE_PUSH_BUTTON,
}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)
    return condition


def read_layout(path):
    """The rows of the layout table: (name, index, kind, caption, role)."""
    row = re.compile(
        r'^\s*\{Ctl::(\w+), (-?\d+), Kind::(\w+), Ctl::\w+, [^"]*?'
        r'(?:"((?:[^"\\]|\\.)*)"|kPlaceholder), .*"((?:[^"\\]|\\.)*)"\},\s*$'
    )
    rows = []
    with open(path, encoding="utf-8") as source:
        for line in source:
            match = row.match(line)
            if match:
                name, index, kind, caption, role = match.groups()
                rows.append((name, int(index), kind, caption, role))
    if len(rows) != 79:
        raise SystemExit("read %d rows from %s, expected the 79 controls" % (len(rows), path))
    return rows


def fresh(accessible):
    """The accessible with nothing cached on our side, so that names and states are current."""
    try:
        accessible.clear_cache()
    except AttributeError:
        pass
    return accessible


def showing(accessible):
    return fresh(accessible).getState().contains(pyatspi.STATE_SHOWING)


def walk(accessible, depth=0):
    """Every accessible below this one, depth first."""
    if depth > 40:
        return
    for child in fresh(accessible):
        if child is None:
            continue
        yield child
        yield from walk(child, depth + 1)


def find_application(pid, process):
    """The program's application object on the bus, once its window and controls are there."""
    deadline = time.monotonic() + APPEAR_SECONDS
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise SystemExit("the program ended with status %d before it showed up on the bus"
                             % process.returncode)
        try:
            desktop = pyatspi.Registry.getDesktop(0)
            for app in desktop:
                if app is None or app.get_process_id() != pid:
                    continue
                windows = [w for w in fresh(app) if w is not None]
                if windows and sum(1 for _ in walk(windows[0])) >= 79:
                    return app
        except Exception as error:  # the registry may still be starting; ask again
            print("waiting for the bus:", error, flush=True)
        time.sleep(0.25)
    raise SystemExit("the program did not appear on the accessibility bus in %d s"
                     % APPEAR_SECONDS)


def wait_for(what, probe, expect):
    """Polls probe() until expect(value) holds; returns the last value."""
    deadline = time.monotonic() + SETTLE_SECONDS
    value = probe()
    while not expect(value) and time.monotonic() < deadline:
        time.sleep(0.1)
        value = probe()
    check(expect(value), "%s: got %r" % (what, value))
    return value


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, -1)


def do_action(accessible, names):
    """Runs the first of the named actions the accessible offers; False if it has none."""
    action = accessible.queryAction()
    offered = [action.getName(i) for i in range(action.nActions)]
    for name in names:
        if name in offered:
            return action.doAction(offered.index(name))
    check(False, "%r offers %r, none of %r" % (accessible.name, offered, names))
    return False


def main():
    program, layout = sys.argv[1], sys.argv[2]
    rows = read_layout(layout)
    captions = {caption for (_, _, kind, caption, _) in rows if kind == "Frame" and caption}

    process = subprocess.Popen([program], stdin=subprocess.DEVNULL)
    try:
        app = find_application(process.pid, process)
        run(app, rows, captions)
        quit_program(app, process)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()

    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("every check passed")
    return 0


def run(app, rows, captions):
    check(app.name == "Corvatel", "the application is listed as %r" % app.name)
    windows = [w for w in fresh(app) if w is not None]
    check(len(windows) == 1, "the application has %d windows" % len(windows))
    window = windows[0]
    check(window.getRole() == pyatspi.ROLE_FRAME,
          "the main window's role is %s" % window.getRoleName())
    check(window.name.startswith(" Corvatel."), "the main window is named %r" % window.name)

    # What a screen reader presents: the hidden scroll bars of the readouts are left out.
    visible = [a for a in walk(window) if showing(a)]

    # Every operated control carries its own name, from the layout table's role column.
    by_role_and_name = {}
    for accessible in visible:
        by_role_and_name.setdefault((accessible.getRole(), accessible.name), []).append(accessible)
    for name, index, kind, _, role in rows:
        if kind not in OPERATED:
            continue
        control = "%s(%d)" % (name, index) if index >= 0 else name
        found = by_role_and_name.get((OPERATED[kind], role), [])
        check(len(found) == 1, "%s, a %s, is on the bus %d times as %r"
              % (control, kind, len(found), role))

    # Nothing a user operates is nameless or read by a frame's caption.
    operated_roles = set(OPERATED.values())
    count = {role: 0 for role in operated_roles}
    for accessible in visible:
        role = accessible.getRole()
        if role not in operated_roles:
            continue
        count[role] += 1
        name = accessible.name
        where = "a %s inside %r" % (accessible.getRoleName(), accessible.parent.name)
        check(name.strip() != "", "%s has no name" % where)
        check(name not in captions, "%s is read by the frame caption %r" % (where, name))
    expected = {OPERATED[k]: sum(1 for r in rows if r[2] == k) for k in OPERATED}
    expected[pyatspi.ROLE_TEXT] += 1  # the combo box's edit field
    for role in operated_roles:
        check(count[role] == expected[role],
              "%d showing %s, expected %d" % (count[role], role, expected[role]))

    # Frames are named by what they hold, not by the frame around them.
    for name, _, kind, _, role in rows:
        if kind == "Frame":
            check(len(by_role_and_name.get((pyatspi.ROLE_PANEL, role), [])) == 1,
                  "frame %s is not on the bus as %r" % (name, role))

    def one(role, name):
        found = by_role_and_name.get((role, name), [])
        if not found:
            raise SystemExit("no %s named %r on the bus" % (role, name))
        return found[0]

    def label(description):
        for accessible in visible:
            if (accessible.getRole() == pyatspi.ROLE_LABEL
                    and fresh(accessible).description == description):
                return accessible
        raise SystemExit("no label described as %r" % description)

    echo144 = one(pyatspi.ROLE_TEXT, "Echo level, 144 MHz")
    power_box = one(pyatspi.ROLE_TEXT, "Transmitter power")
    antenna_box = one(pyatspi.ROLE_TEXT, "Antenna gain and half-power aperture, or dish diameter")
    antenna432 = one(pyatspi.ROLE_TEXT, "Antenna, 432 MHz")
    power = one(pyatspi.ROLE_SCROLL_BAR, "Transmitter RF power")
    yagi = one(pyatspi.ROLE_CHECK_BOX, "Show 432 MHz as a stacked Yagi array")
    dish = one(pyatspi.ROLE_CHECK_BOX, "Antenna given as dish diameter")
    defaults = one(pyatspi.ROLE_PUSH_BUTTON, "Restore the default parameter settings")
    verdict2320 = label("Verdict, band 4")

    # The readouts read as the window shows them at start-up.
    check(text_of(echo144) == " 12.2", "the 144 MHz echo reads %r" % text_of(echo144))
    check(fresh(verdict2320).name == "Unrealistic (2)",
          "the 2320 MHz verdict reads %r" % verdict2320.name)
    check(text_of(power_box) == "500 W", "the power reads %r" % text_of(power_box))
    check(text_of(antenna_box).startswith("G = "), "the antenna reads %r" % text_of(antenna_box))
    texts = [a for a in visible if a.getRole() == pyatspi.ROLE_TEXT]
    start = {id(a): text_of(a) for a in texts}
    sliders = [a for a in visible if a.getRole() == pyatspi.ROLE_SCROLL_BAR]
    start_values = {id(a): a.queryValue().currentValue for a in sliders}
    for slider in sliders:
        value = slider.queryValue()
        check(value.minimumValue == 0 and value.maximumValue == 32767,
              "%r runs from %r to %r" % (slider.name, value.minimumValue, value.maximumValue))

    # A slider set through the Value interface recomputes its readout and the echoes.
    power.queryValue().currentValue = 0
    wait_for("the power readout after the power slider went to 0",
             lambda: text_of(power_box), lambda t: t == "1 W")
    check(power.queryValue().currentValue == 0, "the power slider did not stay at 0")
    wait_for("the 144 MHz echo at 1 W", lambda: text_of(echo144), lambda t: t != " 12.2")

    # The Yagi option: 432 MHz shows a stacked array, then a dish again.
    check(not fresh(yagi).getState().contains(pyatspi.STATE_CHECKED), "the Yagi option starts on")
    do_action(yagi, ["Toggle", "Press", "Click"])
    wait_for("the 432 MHz antenna with the Yagi option on",
             lambda: text_of(antenna432), lambda t: t.endswith("Y. Arr."))
    wait_for("the Yagi option's state",
             lambda: fresh(yagi).getState().contains(pyatspi.STATE_CHECKED), lambda s: s)
    do_action(yagi, ["Toggle", "Press", "Click"])
    wait_for("the 432 MHz antenna with the Yagi option off",
             lambda: text_of(antenna432), lambda t: t.endswith("Dish"))

    # The mode switch: the antenna is then given as a dish diameter.
    do_action(dish, ["Toggle", "Press", "Click"])
    wait_for("the antenna readout in dish mode",
             lambda: text_of(antenna_box), lambda t: t.startswith("Diam = "))
    wait_for("the mode switch's state",
             lambda: fresh(dish).getState().contains(pyatspi.STATE_CHECKED), lambda s: s)

    # Default Parameter Settings puts back every readout and slider of the start.
    do_action(defaults, ["Press", "Click"])
    wait_for("the antenna readout after the defaults",
             lambda: text_of(antenna_box), lambda t: t == start[id(antenna_box)])
    for accessible in texts:
        check(text_of(accessible) == start[id(accessible)],
              "%r reads %r after the defaults, %r at start-up"
              % (accessible.name, text_of(accessible), start[id(accessible)]))
    for slider in sliders:
        check(slider.queryValue().currentValue == start_values[id(slider)],
              "%r is at %r after the defaults, %r at start-up"
              % (slider.name, slider.queryValue().currentValue, start_values[id(slider)]))
    check(not fresh(dish).getState().contains(pyatspi.STATE_CHECKED),
          "the mode switch stays on after the defaults")
    check(fresh(verdict2320).name == "Unrealistic (2)",
          "the 2320 MHz verdict reads %r after the defaults" % verdict2320.name)


def quit_program(app, process):
    window = [w for w in fresh(app) if w is not None][0]
    quit_button = None
    for accessible in walk(window):
        if accessible.getRole() == pyatspi.ROLE_PUSH_BUTTON and accessible.name == "Quit Corvatel":
            quit_button = accessible
    if not check(quit_button is not None, "no Quit button on the bus"):
        return
    try:
        do_action(quit_button, ["Press", "Click"])
    except Exception as error:  # the program may be gone before it answers
        print("Quit's reply:", error, flush=True)
    try:
        status = process.wait(timeout=EXIT_SECONDS)
    except subprocess.TimeoutExpired:
        check(False, "the program still runs %d s after Quit" % EXIT_SECONDS)
        return
    check(status == 0, "the program ended with status %d after Quit" % status)


if __name__ == "__main__":
    sys.exit(main())
