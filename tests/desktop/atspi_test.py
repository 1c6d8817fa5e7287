# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Corvatel as a screen reader sees it, from outside the process, over AT-SPI.

Started by atspi_session.sh on an X server and accessibility bus of its own. Starts the real
program, finds it on the bus, walks its tree and checks that every control a user operates
is named by its caption or by what it is for, with its unit; that the sliders are valued in
the quantities they set, in both antenna modes; that captions label their controls; that
the readouts can be read; that a change is announced once it settles; that only the focus
is focused and that a focused box shows its focus ring; and that the sliders, check boxes and
buttons work through the interfaces a screen reader uses.

Usage: atspi_test.py PROGRAM LAYOUT_CPP
"""

import json
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APPEAR_SECONDS = 60  # for the program to show its window on the bus
SETTLE_SECONDS = 20  # for a readout to follow a change
EXIT_SECONDS = 30  # for the program to end after Quit

# The kinds of control in form/layout.cpp a user operates, and the roles they have on the bus.
OPERATED = {
    "Slider": pyatspi.ROLE_SCROLL_BAR,
    "TextBox": pyatspi.ROLE_TEXT,
    "CheckBox": pyatspi.ROLE_CHECK_BOX,
    "ComboBox": pyatspi.ROLE_COMBO_BOX,
    "Button": pyatspi.ROLE_PUSH_BUTTON,
}

BANDS = ["144", "432", "1296", "2320", "5760", "10368", "24000"]

# What the form and the panel tell every binding, written by the test build (form_facts): the
# layout table, the caption pairs, each slider's name, unit, scale and default value in both
# antenna modes, and the captions that follow the mode. Filled in by main.
SLIDERS = {}  # control: (name with unit, offset, span)
DISH = None  # HScroll2 with Check2 checked
DEFAULTS = {}  # control: the value the window starts with
DISH_AT_DEFAULT = None  # the dish diameter that the antenna slider's default position reads
CAPTIONS = []  # (label, target)
DISH_CAPTIONS = {}  # control: caption in dish mode, where it differs


SETTLE_ANNOUNCEMENT = 5  # s to wait for an announcement; the window waits 0.7 s for quiet

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)
    return condition


def read_facts(path):
    """The form's facts; returns the rows of the layout table:
    (name, index, kind, caption, role, container)."""
    global DISH, DISH_AT_DEFAULT
    with open(path, encoding="utf-8") as source:
        facts = json.load(source)
    for mode in ("gain_mode", "dish_mode"):
        for control, slider in facts[mode]["sliders"].items():
            entry = (slider["name"], slider["offset"], slider["span"])
            if mode == "gain_mode":
                SLIDERS[control] = entry
                DEFAULTS[control] = slider["value"]
            elif control == "HScroll2":
                DISH = entry
                DISH_AT_DEFAULT = slider["value"]
    for control, caption in facts["dish_mode"]["captions"].items():
        if caption != facts["gain_mode"]["captions"][control]:
            DISH_CAPTIONS[control] = caption
    CAPTIONS.extend(tuple(pair) for pair in facts["caption_pairs"])
    rows = [(row["name"], row["index"], row["kind"], row["caption"], row["role"],
             row["container"]) for row in facts["rows"]]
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


def pump(seconds):
    """Runs the event loop that delivers the listened events for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


class Announcements:
    """What the program announces: Qt 6.8's announcement events, or before it a notification
    that shows, each with its text."""

    def __init__(self):
        self.heard = []
        pyatspi.Registry.registerEventListener(
            self._event, "object:announcement", "object:state-changed:showing")

    def _event(self, event):
        try:
            if event.type.startswith("object:announcement"):
                self.heard.append(str(event.any_data))
            elif (event.detail1 == 1 and event.source is not None
                  and event.source.getRole() == pyatspi.ROLE_NOTIFICATION):
                self.heard.append(event.source.name)
        except Exception as error:  # an object gone before we asked
            print("announcement listener:", error, flush=True)

    def after(self, what, change, quiet=SETTLE_ANNOUNCEMENT):
        """Clears what was heard, makes the change and returns what is heard until quiet."""
        pump(0.2)
        self.heard.clear()
        change()
        pump(quiet)
        print("heard after %s: %r" % (what, self.heard), flush=True)
        return list(self.heard)


def relation_targets(accessible, relation_type):
    found = []
    for relation in fresh(accessible).getRelationSet():
        if relation.getRelationType() == relation_type:
            found += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return found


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
    program, facts = sys.argv[1], sys.argv[2]
    rows = read_facts(facts)
    captions = {row[3] for row in rows if row[2] == "Frame" and row[3]}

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


def control_name(name, index):
    return "%s(%d)" % (name, index) if index >= 0 else name


def controls_by_name(window, rows):
    """Every control's accessible, by its name: the tree holds the window's widgets in the order
    the layout builds them, each container's children in their rows' order. The combo box's
    own children and the announcer are not controls and are left out."""
    children = {}
    for name, index, _, _, _, container in rows:
        children.setdefault(container, []).append(control_name(name, index))

    def order(container):
        for name in children.get(container, []):
            yield name
            yield from order(name)

    def accessibles(accessible):
        for child in fresh(accessible):
            if child is None or child.getRole() == pyatspi.ROLE_NOTIFICATION:
                continue
            yield child
            if child.getRole() != pyatspi.ROLE_COMBO_BOX:
                yield from accessibles(child)

    names = list(order("Form1"))
    found = list(accessibles(window))
    if len(found) != len(names):
        raise SystemExit("the window has %d accessibles below it, the layout %d controls"
                         % (len(found), len(names)))
    return dict(zip(names, found))


def check_kinds(controls, rows):
    for name, index, kind, _, _, _ in rows:
        role = controls[control_name(name, index)].getRole()
        wanted = OPERATED.get(kind, {"Label": pyatspi.ROLE_LABEL,
                                     "Frame": pyatspi.ROLE_PANEL}.get(kind))
        check(role == wanted, "%s, a %s, is a %s on the bus"
              % (control_name(name, index), kind, pyatspi.Accessible.getRoleName(
                  controls[control_name(name, index)])))


def check_names(controls, rows, captions, dish):
    """Captioned controls are named by their caption, the rest by what they are for."""
    for name, index, kind, caption, role, _ in rows:
        control = control_name(name, index)
        accessible = fresh(controls[control])
        if kind == "Slider":
            continue  # by their quantities, checked with the values
        if kind in ("Frame", "CheckBox", "Button") and caption:
            expected = DISH_CAPTIONS.get(control, caption) if dish else caption
        elif kind == "Label":
            # A label's caption may be set at start-up: its name is what it shows.
            expected = accessible.name if control not in DISH_CAPTIONS else (
                DISH_CAPTIONS[control] if dish else caption)
            check(accessible.name.strip() != "", "%s has no name" % control)
        elif control == "Check1":
            expected = "Check case for Yagi Array stacking arrangement display"
        else:
            expected = role
        check(accessible.name == expected, "%s is named %r, expected %r%s"
              % (control, accessible.name, expected, " in dish mode" if dish else ""))
        if kind in OPERATED and kind != "Slider":
            check(accessible.name not in captions or kind in ("CheckBox", "Button"),
                  "%s is read by the frame caption %r" % (control, accessible.name))
    # The readouts of bare numbers say their unit and their band.
    for b, band in enumerate(BANDS):
        for control, what in (("Text6(%d)" % b, "Echo level over noise"),
                              ("Text1(%d)" % b, "Path attenuation")):
            check(controls[control].name == "%s, %s MHz, dB" % (what, band),
                  "%s is named %r" % (control, controls[control].name))


def check_values(controls, dish):
    """Each slider is valued in its quantity: ends, step of 20 positions and current value.
    In dish mode, the antenna slider, which alone changes its quantity, at its default."""
    for slider, (name, offset, span) in SLIDERS.items():
        if dish and slider != "HScroll2":
            continue
        default = DEFAULTS[slider]
        if dish and slider == "HScroll2":
            name, offset, span = DISH
            default = DISH_AT_DEFAULT
        accessible = fresh(controls[slider])
        value = accessible.queryValue()
        step = span * 20 / 32767
        check(accessible.name == name, "%s is named %r, expected %r" % (slider, accessible.name,
                                                                          name))
        check(abs(value.minimumValue - offset) < 1e-9 * max(1, offset),
              "%s starts at %r, expected %r" % (slider, value.minimumValue, offset))
        check(abs(value.maximumValue - (offset + span)) < 1e-9 * (offset + span),
              "%s ends at %r, expected %r" % (slider, value.maximumValue, offset + span))
        check(abs(value.minimumIncrement - step) < 1e-9 * step,
              "%s steps by %r, expected %r" % (slider, value.minimumIncrement, step))
        # The default lies on the scale within half a position, a dish diameter to the
        # 0.01 m it is given with.
        tolerance = 0.01 if dish and slider == "HScroll2" else span / 32767
        check(abs(value.currentValue - default) <= tolerance,
              "%s reads %r, expected %r" % (slider, value.currentValue, default))


def check_relations(controls):
    for label, target in CAPTIONS:
        check(controls[target] in relation_targets(controls[label], pyatspi.RELATION_LABEL_FOR),
              "%s is not the label for %s" % (label, target))
        check(controls[label] in relation_targets(controls[target],
                                                  pyatspi.RELATION_LABELLED_BY),
              "%s is not labelled by %s" % (target, label))
    labelled = {target for _, target in CAPTIONS}
    for name, accessible in controls.items():
        if name not in labelled:
            check(not relation_targets(accessible, pyatspi.RELATION_LABELLED_BY),
                  "%s is labelled by %r" % (name, [a.name for a in relation_targets(
                      accessible, pyatspi.RELATION_LABELLED_BY)]))


def focused_objects(window):
    return [a for a in walk(window) if fresh(a).getState().contains(pyatspi.STATE_FOCUSED)]


def screen_pixels(x, y, width, height):
    """The screen's pixels in a rectangle, as rows of (r, g, b)."""
    out = subprocess.run(["import", "-window", "root", "-crop",
                          "%dx%d+%d+%d" % (width, height, x, y), "+repage", "txt:-"],
                         check=True, capture_output=True, text=True).stdout
    pixels = [[None] * width for _ in range(height)]
    for line in out.splitlines():
        match = re.match(r"^(\d+),(\d+):\s*\((\d+),(\d+),(\d+)", line)
        if match:
            px, py, r, g, b = map(int, match.groups())
            pixels[py][px] = (r, g, b)
    return pixels


def ring_of(accessible):
    """The 2-pixel border of a control on the screen, and the line just outside it."""
    x, y, width, height = fresh(accessible).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pixels = screen_pixels(x - 1, y - 1, width + 2, height + 2)
    border = set()
    outside = set()
    for py in range(height + 2):
        for px in range(width + 2):
            edge = min(px, py, width + 1 - px, height + 1 - py)
            if edge == 0:
                outside.add(pixels[py][px])
            elif edge <= 2:
                border.add(pixels[py][px])
    return border, outside


def focus_window():
    """Gives the program's window the X input focus, as a window manager would."""
    ids = subprocess.run(["xdotool", "search", "--name", "Corvatel"], capture_output=True,
                         text=True).stdout.split()
    for wid in ids:
        subprocess.run(["xdotool", "windowfocus", "--sync", wid], capture_output=True)
    pump(0.5)


def check_focus(window, controls):
    """Only the focus is focused, the closed list's item included; a focused multi-line box
    shows a ring of one colour all round, which it does not without the focus."""
    focus_window()
    box = controls["Text4"]
    before, _ = ring_of(box)
    fresh(box).queryComponent().grabFocus()
    wait_for("the transmitter power box's focus",
             lambda: fresh(box).getState().contains(pyatspi.STATE_FOCUSED), lambda s: s)
    focused = focused_objects(window)
    check(focused == [box], "focused with the power box: %r" % [a.name for a in focused])
    pump(0.5)
    ring, outside = ring_of(box)
    check(len(ring) == 1, "the focused box's border has %d colours: %r" % (len(ring), ring))
    check(ring.isdisjoint(outside) and ring.isdisjoint(before),
          "the focus ring %r does not stand out of %r around it or of %r without the focus"
          % (ring, outside, before))
    if ring:
        colour = next(iter(ring))
        for around in outside:
            contrast = sum(abs(c - o) for c, o in zip(colour, around))
            check(contrast >= 120, "the ring %r is too close to %r around it" % (colour, around))

    combo = controls["Combo1"]
    fresh(combo).queryComponent().grabFocus()
    wait_for("the combo box's focus",
             lambda: fresh(combo).getState().contains(pyatspi.STATE_FOCUSED), lambda s: s)
    focused = focused_objects(window)
    check(focused == [combo], "focused with the combo box: %r"
          % ["%s %s" % (a.getRoleName(), a.name) for a in focused])
    for item in walk(combo):
        if item.getRole() == pyatspi.ROLE_LIST_ITEM:
            check(not fresh(item).getState().contains(pyatspi.STATE_SHOWING),
                  "the closed list's item %r is showing" % item.name)


def check_announcements(controls, heard_after):
    power = controls["HScroll3"]
    value = power.queryValue()
    # Setting a value moves to the nearest position, runs the handler, and is announced.
    heard = heard_after("the power set to 100 W", lambda: setattr(value, "currentValue", 100.0))
    check(text_of(controls["Text4"]) == "100 W", "the power reads %r at 100 W"
          % text_of(controls["Text4"]))
    check(abs(fresh(power).queryValue().currentValue - 100) <= 1200 / 32767,
          "the power slider reads %r after it was set to 100" % value.currentValue)
    check(len(heard) == 1 and heard[0].startswith("Echo "),
          "after the power went to 100 W: %r" % heard)
    for b in (0, 2):
        if heard:
            expected = "%s MHz %s dB" % (BANDS[b], text_of(controls["Text6(%d)" % b]).strip())
            check(expected in heard[0], "%r is not in %r" % (expected, heard[0]))
    # The verdicts that changed are said with their band.
    verdict = fresh(controls["Label7(3)"]).name
    if heard:
        check("2320 MHz %s" % verdict in heard[0], "the 2320 MHz verdict %r is not in %r"
              % (verdict, heard[0]))

    # A run of quick moves, as a drag makes, is announced once, when it ends.
    def drag():
        for watts in (120, 140, 160, 180, 200, 220, 240, 260):
            value.currentValue = watts
            pump(0.05)
    heard = heard_after("a drag", drag)
    check(len(heard) == 1, "a drag was announced %d times: %r" % (len(heard), heard))
    check(text_of(controls["Text4"]) == "260 W", "the power reads %r after the drag"
          % text_of(controls["Text4"]))

    # A move that leaves every echo level as it was says so.
    def step():
        value.currentValue = value.currentValue + 1200 * 20 / 32767
    heard = heard_after("a step of 20 positions", step)
    check(len(heard) == 1, "a step was announced %d times: %r" % (len(heard), heard))


def run(app, rows, captions):
    check(app.name == "Corvatel", "the application is listed as %r" % app.name)
    windows = [w for w in fresh(app) if w is not None]
    check(len(windows) == 1, "the application has %d windows" % len(windows))
    window = windows[0]
    check(window.getRole() == pyatspi.ROLE_FRAME,
          "the main window's role is %s" % window.getRoleName())
    check(window.name.startswith(" Corvatel."), "the main window is named %r" % window.name)

    controls = controls_by_name(window, rows)
    check_kinds(controls, rows)
    check_names(controls, rows, captions, dish=False)
    check_values(controls, dish=False)
    check_relations(controls)

    announcements = Announcements()

    echo144 = controls["Text6(0)"]
    power_box = controls["Text4"]
    antenna_box = controls["Text3"]
    antenna432 = controls["Text9(1)"]
    power = controls["HScroll3"]
    yagi = controls["Check1"]
    dish = controls["Check2"]
    defaults = controls["Command1"]
    verdict2320 = controls["Label7(3)"]

    # The readouts read as the window shows them at start-up.
    check(text_of(echo144) == " 12.2", "the 144 MHz echo reads %r" % text_of(echo144))
    check(fresh(verdict2320).name == "Unrealistic (2)",
          "the 2320 MHz verdict reads %r" % verdict2320.name)
    check(text_of(power_box) == "500 W", "the power reads %r" % text_of(power_box))
    check(text_of(antenna_box).startswith("G = "), "the antenna reads %r" % text_of(antenna_box))
    texts = [a for a in controls.values() if a.getRole() == pyatspi.ROLE_TEXT]
    start = {id(a): text_of(a) for a in texts}
    sliders = [a for a in controls.values() if a.getRole() == pyatspi.ROLE_SCROLL_BAR]
    start_values = {id(a): a.queryValue().currentValue for a in sliders}

    check_focus(window, controls)
    check_announcements(controls, announcements.after)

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

    # The mode switch: the antenna is then given as a dish diameter, and said so; the boxes
    # whose beams are narrower than the moon say it in their descriptions.
    heard = announcements.after("the switch to dish mode",
                                lambda: do_action(dish, ["Toggle", "Press", "Click"]))
    wait_for("the antenna readout in dish mode",
             lambda: text_of(antenna_box), lambda t: t.startswith("Diam = "))
    wait_for("the mode switch's state",
             lambda: fresh(dish).getState().contains(pyatspi.STATE_CHECKED), lambda s: s)
    check(len(heard) == 1 and "Beam narrower than the moon on 10368 MHz, 24000 MHz." in heard[0],
          "after the switch to dish mode: %r" % heard)
    check_names(controls, rows, captions, dish=True)
    check_values(controls, dish=True)
    for b in range(7):
        description = fresh(controls["Text9(%d)" % b]).description
        # A 4.1 m dish: half-apertures of 0.25 and 0.11 degrees on the two top bands.
        check(("narrower than the moon" in description) == (b >= 5),
              "Text9(%d) is described as %r in dish mode" % (b, description))
    # In dish mode the warning line's style is the legend of the antenna boxes, not a warning.
    check(fresh(controls["Label8"]).description.startswith("Moon-beam legend"),
          "Label8 in dish mode is described as %r" % controls["Label8"].description)
    # A diameter set over the bus moves the slider to the nearest position: 2 m.
    antenna = fresh(controls["HScroll2"]).queryValue()
    antenna.currentValue = 2.0
    wait_for("the antenna readout at a 2 m dish",
             lambda: text_of(antenna_box), lambda t: t.startswith("Diam = 2.0 m"))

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
    check("Moon-beam warning, off" == fresh(controls["Label8"]).description,
          "Label8 in its normal style is described as %r" % controls["Label8"].description)
    check_names(controls, rows, captions, dish=False)


def quit_program(app, process):
    window = [w for w in fresh(app) if w is not None][0]
    quit_button = None
    for accessible in walk(window):
        if accessible.getRole() == pyatspi.ROLE_PUSH_BUTTON and accessible.name == "Quit":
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
