#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page in Debian's Chromium, headless, driven over its DevTools protocol.

Seeded random sequences of a user's actions go to the page as real key and pointer events
(Input.dispatchKeyEvent, Input.dispatchMouseEvent) and, as their effect at the seam, to the
panel on the fake window (web_oracle); after every step every control's text and state in
the page must equal the oracle's. Then the accessibility tree (names, roles, values in
units, descriptions, the announcement after a change), the page with the server stopped
and the network off, and a screenshot beside the desktop window's.

Usage: browser_test.py ORACLE SITE FACTS SCREENSHOT_TOOL OUT_DIR
CORVATEL_WEB_SEEDS (default "1 2 3") and CORVATEL_WEB_EVENTS (default 700) choose the run.
"""

import base64
import functools
import http.server
import json
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

MAX = 32767
# What each slider key does on the desktop: arrows 20 the way they point (Up and Left down),
# the page keys 500, Home and End to the ends.
KEY_STEPS = {"ArrowLeft": -20, "ArrowUp": -20, "ArrowRight": 20, "ArrowDown": 20,
             "PageUp": -500, "PageDown": 500, "Home": -MAX, "End": MAX}
KEY_CODES = {"Tab": 9, "ArrowLeft": 37, "ArrowUp": 38, "ArrowRight": 39, "ArrowDown": 40,
             "PageUp": 33, "PageDown": 34, "Home": 36, "End": 35, "Enter": 13,
             "Escape": 27, " ": 32}
SLIDERS = ["HScroll1", "HScroll2", "HScroll3", "HScroll4", "HScroll5", "HScroll6"]

# Every control's state as the page shows it, read from the elements and their computed
# style: the same fields the oracle prints.
READ_STATE = r"""(() => {
  const probe = (c) => { const p = document.createElement('div'); p.style.color = c;
    document.body.appendChild(p); const v = getComputedStyle(p).color; p.remove(); return v; };
  const col = {Canvas: probe('Canvas'), CanvasText: probe('CanvasText'),
               ButtonFace: probe('ButtonFace'), ButtonText: probe('ButtonText')};
  const out = {};
  for (const e of document.querySelectorAll('#Form1 .frame, #Form1 .label, #Form1 .box,'
      + '#Form1 .slider, #Form1 .check, #Form1 .combo, #Form1 .button')) {
    const cs = getComputedStyle(e), k = e.classList, s = {};
    const caption = e.querySelector(':scope > .caption');
    s.text = k.contains('box') ? e.value : k.contains('combo') ? e.querySelector('.shown').textContent
      : k.contains('slider') ? '' : caption ? caption.textContent : e.textContent;
    s.enabled = !k.contains('disabled');
    if (k.contains('slider')) {
      s.value = +e.getAttribute('aria-valuenow');
      s.value_text = e.getAttribute('aria-valuetext');
      const thumb = e.querySelector('.thumb'), track = e.querySelector('.track');
      s.thumb_placed = thumb.offsetLeft ===
        Math.round((track.clientWidth - thumb.offsetWidth) * s.value / 32767);
    }
    if (k.contains('check')) s.value = e.getAttribute('aria-checked') === 'true' ? 1 : 0;
    if (k.contains('label') || k.contains('box')) {
      const label = k.contains('label');
      s.bold = parseInt(cs.fontWeight, 10) >= 600;
      s.warned = cs.backgroundColor === (label ? col.ButtonText : col.CanvasText);
      s.swapped = cs.color === (label ? col.ButtonFace : col.Canvas);
    }
    if (k.contains('label')) s.align = cs.textAlign;
    s.description = e.getAttribute('aria-description') || '';
    if (k.contains('combo')) s.items = [...document.getElementById(e.getAttribute('aria-controls'))
      .children].map((o) => o.textContent);
    out[e.id] = s;
  }
  return out;
})()"""

READY = r"""new Promise((done) => {
  const ready = () => document.readyState === 'complete'
    && document.getElementById('HScroll2')?.getAttribute('aria-valuetext');
  const wait = () => ready() ? done(true) : requestAnimationFrame(wait);
  wait();
})"""


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


class Site:
    """The page's folder on a local server of the test's own, on a free port."""

    def __init__(self, folder):
        handler = functools.partial(Quiet, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


def user_namespaces():
    """Whether this process may make a user namespace, where Chromium's sandbox starts.

    Chromium will not run as root with its sandbox, and inside a chroot the kernel refuses
    a user namespace to a user too (as in tools/fresh-root); there Chromium runs with
    --no-sandbox, which costs this test nothing: it loads only the page from its own server
    on 127.0.0.1."""
    return subprocess.run(["unshare", "--user", "true"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


class Chromium:
    """Debian's Chromium, headless, with a profile of its own; one page, over DevTools."""

    def __init__(self, work, app=None):
        """With APP, a URL, the page opens as an installed page does: a window of its own with
        no browser toolbar, which Chromium's app mode is (display-mode: standalone)."""
        browser = shutil.which("chromium")
        if browser is None:
            fail("chromium is not on PATH; tools/test installs Debian's chromium package")
        self.profile = tempfile.mkdtemp(prefix="corvatel-chromium-", dir=work)
        flags = ["--headless", "--disable-gpu", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--user-data-dir=" + self.profile,
                 "--remote-debugging-port=0", "--window-size=1000,700", "--hide-scrollbars",
                 "--force-renderer-accessibility", "--lang=en-US",
                 "--app=" + app if app else "about:blank"]
        if os.geteuid() == 0 or not user_namespaces():
            flags.insert(0, "--no-sandbox")
        self.process = subprocess.Popen([browser] + flags, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True)
        # Chromium says where its DevTools listen on its standard error once they do.
        port = None
        said = []
        for line in self.process.stderr:
            if line.startswith("DevTools listening on ws://"):
                port = int(line.split(":")[2].split("/")[0])
                break
            said.append(line)
        if port is None:
            fail("chromium ended before its DevTools listened:\n" + "".join(said[-10:]))
        threading.Thread(target=lambda: [None for _ in self.process.stderr], daemon=True).start()
        pages = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port))
        page = next(p for p in pages if p["type"] == "page" and (not app or p["url"] == app))
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60,
                                                  suppress_origin=True)
        self.next_id = 0
        self.events = []
        for domain in ("Page", "Runtime", "Accessibility", "Network", "DOM"):
            self.call(domain + ".enable")

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    fail("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self.events.append(message)

    def evaluate(self, expression, wait=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=wait)
        if "exceptionDetails" in result:
            fail("the page threw: %s" % result["exceptionDetails"])
        return result["result"].get("value")

    def open(self, url):
        self.call("Page.navigate", url=url)
        self.evaluate(READY, wait=True)

    def key(self, key, modifiers=0):
        code = {" ": "Space"}.get(key, key)
        text = {" ": " ", "Enter": "\r"}.get(key, "")
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code,
                      windowsVirtualKeyCode=KEY_CODES[key], nativeVirtualKeyCode=KEY_CODES[key],
                      modifiers=modifiers, text=text if kind == "keyDown" else "")

    def mouse(self, kind, x, y):
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                  buttons=0 if kind == "mouseReleased" else 1, clickCount=1)

    def click(self, x, y):
        self.mouse("mousePressed", x, y)
        self.mouse("mouseReleased", x, y)

    def rect(self, selector):
        return self.evaluate("(() => { const r = document.querySelector(%s)"
                             ".getBoundingClientRect(); return [r.left, r.top, r.width,"
                             " r.height]; })()" % json.dumps(selector))

    def centre(self, selector):
        left, top, width, height = self.rect(selector)
        return round(left + width / 2), round(top + height / 2)

    def focus(self, id_):
        self.evaluate("document.getElementById(%s).focus()" % json.dumps(id_))

    def close(self):
        self.socket.close()
        self.process.terminate()
        self.process.wait(timeout=30)


def by_id(id_):
    return "[id=%s]" % json.dumps(id_)


class Oracle:
    """The panel on the fake window, a line of actions in, a line of state out."""

    def __init__(self, program):
        self.process = subprocess.Popen([program], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
        self.state = json.loads(self.process.stdout.readline())

    def play(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline()
        if not answer:
            fail("the oracle stopped at %r" % line)
        result = json.loads(answer)
        if "said" not in result:
            self.state = result
        return result

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=30)


def differences(page, oracle):
    found = []
    for control, fields in oracle.items():
        shown = page.get(control)
        if shown is None:
            found.append("%s: missing in the page" % control)
            continue
        for field, value in fields.items():
            if shown.get(field) != value:
                found.append("%s.%s: page %r, oracle %r" % (control, field, shown.get(field),
                                                             value))
        if shown.get("thumb_placed") is False:
            found.append("%s: the thumb is not where its position puts it" % control)
    return found


class User:
    """One random action of a user at a time, in the page and as its effect on the oracle."""

    def __init__(self, browser, oracle, seed):
        self.browser, self.oracle = browser, oracle
        self.random = random.Random(seed)

    def choice(self, items):
        return items[self.random.randrange(len(items))]

    def act(self):
        kinds = [(self.slider_keys, 30), (self.arrow_click, 10), (self.track_click, 10),
                 (self.drag, 10), (self.check_click, 8), (self.check_space, 4),
                 (self.defaults, 3), (self.list_pick, 8), (self.list_keys, 6)]
        total = sum(w for _, w in kinds)
        pick = self.random.uniform(0, total)
        for action, weight in kinds:
            pick -= weight
            if pick <= 0:
                return action()
        return kinds[-1][0]()

    def slider_keys(self):
        name = self.choice(SLIDERS)
        self.browser.focus(name)
        keys = [self.choice(list(KEY_STEPS)) for _ in range(self.random.randint(1, 4))]
        for key in keys:
            modifiers = self.choice([0, 0, 0, 0, 2, 8])  # none, Ctrl or Shift
            self.browser.key(key, modifiers)
            self.oracle.play("step %s %d" % (name, KEY_STEPS[key]))
        return "%s keys %s" % (name, " ".join(keys))

    def arrow_click(self):
        name = self.choice(SLIDERS)
        side = self.choice(["left", "right"])
        self.browser.click(*self.browser.centre(by_id(name) + " .arrow." + side))
        self.oracle.play("step %s %d" % (name, -20 if side == "left" else 20))
        return "%s %s arrow click" % (name, side)

    def track_click(self):
        name = self.choice(SLIDERS)
        left, top, width, height = self.browser.rect(by_id(name) + " .track")
        thumb_left, _, thumb_width, _ = self.browser.rect(by_id(name) + " .thumb")
        spots = [x for x in range(math.ceil(left), math.floor(left + width))
                 if x < thumb_left - 1 or x > thumb_left + thumb_width + 1]
        if not spots:
            self.oracle.play("none")
            return "%s: no track beside the thumb" % name
        x = self.choice(spots)
        self.browser.click(x, round(top + height / 2))
        self.oracle.play("step %s %d" % (name, -500 if x < thumb_left else 500))
        return "%s track click at %d (thumb at %.1f)" % (name, x, thumb_left)

    def drag(self):
        name = self.choice(SLIDERS)
        geometry = self.browser.evaluate(
            "(() => { const t = document.querySelector(%s), k = t.querySelector('.thumb');"
            " const r = k.getBoundingClientRect(); return [k.offsetLeft, r.left, r.top, r.width,"
            " r.height, t.clientWidth - k.offsetWidth]; })()" % json.dumps(by_id(name) + " .track"))
        start, left, top, width, height, span = geometry
        x0, y = round(left + width / 2), round(top + height / 2)
        self.browser.mouse("mousePressed", x0, y)
        moves = []
        for _ in range(self.random.randint(1, 4)):
            x = x0 + self.random.randint(-120, 120)
            self.browser.mouse("mouseMoved", x, y + self.random.randint(-3, 3))
            position = math.floor((start + (x - x0)) * MAX / span + 0.5)
            self.oracle.play("set %s %d" % (name, min(MAX, max(0, position))))
            moves.append(x - x0)
        self.browser.mouse("mouseReleased", x0 + moves[-1], y)
        return "%s thumb drag by %s" % (name, moves)

    def check_click(self):
        name = self.choice(["Check1", "Check2"])
        self.browser.click(*self.browser.centre(by_id(name) + " .tick"))
        self.oracle.play("click " + name)
        return "click on " + name

    def check_space(self):
        name = self.choice(["Check1", "Check2"])
        self.browser.focus(name)
        self.browser.key(" ")
        self.oracle.play("click " + name)
        return "Space on " + name

    def defaults(self):
        self.browser.click(*self.browser.centre(by_id("Command1")))
        self.oracle.play("click Command1")
        return "click on Command1"

    def list_pick(self):
        self.browser.click(*self.browser.centre(by_id("Combo1")))
        if self.random.random() < 0.15:
            self.browser.key("Escape")
            self.oracle.play("none")
            return "bandwidth list opened and dismissed"
        item = self.random.randrange(4)
        x, y = self.browser.centre("#list%d-%d" % (self.combo_slot(), item))
        self.browser.click(x, y)
        self.oracle.play("choose %d" % item)
        return "bandwidth item %d picked from the list" % item

    def combo_slot(self):
        return int(self.browser.evaluate(
            "document.getElementById('Combo1').getAttribute('aria-controls').slice(4)"))

    def list_keys(self):
        self.browser.focus("Combo1")
        items = self.oracle.state["Combo1"]["items"]
        current = items.index(self.oracle.state["Combo1"]["text"])
        if self.random.random() < 0.5:
            key = self.choice(["ArrowDown", "ArrowUp"])
            self.browser.key(key)
            after = current + (1 if key == "ArrowDown" else -1)
            self.oracle.play("choose %d" % after if 0 <= after < len(items) else "none")
            return "%s on the closed list from item %d" % (key, current)
        self.browser.key("ArrowDown", 1)  # Alt+Down opens it
        presses = [self.choice(["ArrowDown", "ArrowUp"]) for _ in range(self.random.randint(0, 3))]
        active = current
        for key in presses:
            self.browser.key(key)
            active = min(len(items) - 1, max(0, active + (1 if key == "ArrowDown" else -1)))
        self.browser.key("Enter")
        self.oracle.play("choose %d" % active)
        return "Alt+Down, %s, Enter from item %d" % (" ".join(presses) or "no keys", current)


def differential(browser, site, oracle_program, seeds, events):
    steps = 0
    for seed in seeds:
        browser.open(site.url + "?seed=%d" % seed)
        oracle = Oracle(oracle_program)
        found = differences(browser.evaluate(READ_STATE), oracle.state)
        if found:
            fail("seed %d, at the start: %d differences:\n  %s" % (seed, len(found),
                                                                  "\n  ".join(found[:20])))
        user = User(browser, oracle, seed)
        for number in range(1, events + 1):
            what = user.act()
            found = differences(browser.evaluate(READ_STATE), oracle.state)
            if found:
                fail("seed %d, event %d (%s): %d differences:\n  %s" % (
                    seed, number, what, len(found), "\n  ".join(found[:20])))
            steps += 1
        oracle.close()
    print("%d events over seeds %s: 0 differences in the 79 controls' texts and states"
          % (steps, " ".join(map(str, seeds))))


def ax_nodes(browser):
    """The accessibility tree's nodes by the id of the element they are made for."""
    document = browser.call("DOM.getDocument", depth=-1, pierce=True)
    ids = {}

    def walk(node):
        attributes = node.get("attributes", [])
        for name, value in zip(attributes[::2], attributes[1::2]):
            if name == "id":
                ids[node["backendNodeId"]] = value
        for child in node.get("children", []):
            walk(child)
    walk(document["root"])
    nodes = {}
    for node in browser.call("Accessibility.getFullAXTree")["nodes"]:
        if node.get("backendDOMNodeId") in ids and not node.get("ignored"):
            nodes[ids[node["backendDOMNodeId"]]] = node
    return nodes


def ax_value(node, field):
    return node.get(field, {}).get("value")


def accessibility(browser, site, facts, oracle_program):
    browser.open(site.url)
    nodes = ax_nodes(browser)
    if os.environ.get("CORVATEL_WEB_DUMP"):
        print(json.dumps(nodes, indent=1))
    problems = []
    roles = {"Frame": "group", "TextBox": "textbox", "Slider": "slider", "CheckBox": "checkbox",
             "ComboBox": "combobox", "Button": "button"}
    sliders = facts["gain_mode"]["sliders"]
    for row in facts["rows"]:
        control, kind = row["control"], row["kind"]
        node = nodes.get(control)
        if node is None:
            if kind != "Label":  # a label is its text in the tree, no node of its own
                problems.append("%s has no node in the accessibility tree" % control)
            continue
        if kind in roles and ax_value(node, "role") != roles[kind]:
            problems.append("%s: role %r, not %r" % (control, ax_value(node, "role"), roles[kind]))
        if kind == "Slider":
            expected = sliders[control]["name"]
        elif row["named_by_caption"]:
            expected = row["caption"] if row["caption"] is not None else control
            if control == "Check1":
                expected = next(r["caption"] for r in facts["rows"] if r["control"] == "Label9")
        else:
            expected = row["role"]
        if kind != "Label" and ax_value(node, "name") != expected:
            problems.append("%s: name %r, not %r" % (control, ax_value(node, "name"), expected))
        if kind == "Slider":
            # Chromium's DevTools leave the "valuetext" property empty; the platform's
            # accessibility interface reads aria-valuetext (docs/accessibility.md).
            said = next((p["value"].get("value") for p in node.get("properties", [])
                         if p["name"] == "valuetext"), "") or browser.evaluate(
                "document.getElementById(%s).getAttribute('aria-valuetext')" % json.dumps(control))
            if ax_value(node, "value") != sliders[control]["position"] or \
                    said != sliders[control]["value_text"]:
                problems.append("%s: value %r (%r), not %r (%r)" % (
                    control, ax_value(node, "value"), said, sliders[control]["position"],
                    sliders[control]["value_text"]))
        if row["named_by_caption"] and kind in ("Frame", "CheckBox", "Button") \
                and ax_value(node, "description") != row["role"]:
            problems.append("%s: description %r, not %r" % (
                control, ax_value(node, "description"), row["role"]))
    # The focus starts on the antenna slider, and Tab goes the layout's tab order through the
    # controls that take the focus.
    order = [r["control"] for r in sorted(facts["rows"], key=lambda r: r["tab"])
             if r["kind"] not in ("Frame", "Label")]
    visited = [browser.evaluate("document.activeElement.id")]
    for _ in order[1:]:
        browser.key("Tab")
        visited.append(browser.evaluate("document.activeElement.id"))
    if visited != order:
        problems.append("the focus went %s, not %s" % (visited, order))
    text4 = nodes.get("Text4")
    if text4 is None or not str(ax_value(text4, "value")).endswith(" W"):
        problems.append("Text4, the power readout, does not give its unit: %r"
                        % (text4 and ax_value(text4, "value")))
    items = browser.evaluate("[...document.querySelectorAll('[role=option]')]"
                             ".map((o) => o.textContent)")
    # The page's title is the window's caption from its first byte, not only once the
    # binding runs: a screen reader says it as the page loads.
    with urllib.request.urlopen(site.url) as answer:
        html = answer.read().decode("utf-8")
    static_title = html.split("<title>", 1)[1].split("</title>", 1)[0]
    caption = browser.evaluate("document.querySelector('title').textContent")
    if static_title != caption:
        problems.append("the page's own title is %r, the caption %r" % (static_title, caption))
    if items != facts["bandwidth_items"]:
        problems.append("the list's items are %r, not %r" % (items, facts["bandwidth_items"]))

    # A change is announced once, as the form words it: four page steps on the power slider
    # in a row, then the sentence after the results settle.
    said = browser.evaluate("""(() => { window.said = [];
      new MutationObserver(() => { const t = document.getElementById('said').textContent;
        if (t) window.said.push(t); }).observe(document.getElementById('said'),
        {childList: true, characterData: true, subtree: true}); })()""")
    oracle = Oracle(oracle_program)
    browser.focus("HScroll3")
    for _ in range(4):
        browser.key("PageDown")
        oracle.play("step HScroll3 500")
    expected = oracle.play("settle")["said"]
    oracle.close()
    said = browser.evaluate("""new Promise((done) => { const wait = () => window.said.length
      ? setTimeout(() => done(window.said), 1500) : requestAnimationFrame(wait); wait(); })""",
                            wait=True)
    if said != [expected]:
        problems.append("after four page steps the page said %r, not once %r" % (said, expected))
    live = [n for n in browser.call("Accessibility.getFullAXTree")["nodes"]
            if ax_value(n, "role") == "status"]
    if not live or not any(expected in json.dumps(n, ensure_ascii=False) or
                           any(expected == ax_value(c, "name") for c in
                               browser.call("Accessibility.getFullAXTree")["nodes"]
                               if c.get("nodeId") in n.get("childIds", []))
                           for n in live):
        problems.append("no status region in the accessibility tree holds %r" % expected)
    # The warning style shows in the description: the gain above 51 dBi turns it on.
    browser.focus("HScroll2")
    browser.key("End")
    label8 = ax_nodes(browser).get("Label8")
    warned = facts["warning_descriptions"]["Label8"]
    if label8 is None or ax_value(label8, "description") != warned:
        problems.append("Label8's description does not tell the warning: %r, not %r" % (
            label8 and ax_value(label8, "description"), warned))
    if problems:
        fail("the accessibility tree:\n  " + "\n  ".join(problems))
    print("accessibility tree: names, roles, values in units, the list's items, the warning's"
          " description, the focus and the tab order through %d controls, and one announcement"
          " %r" % (len(order), expected))


def offline(browser, site):
    browser.open(site.url)
    cached = browser.evaluate("""navigator.serviceWorker.ready.then(() => new Promise((done) => {
      const wait = () => navigator.serviceWorker.controller ? caches.keys().then((k) =>
        k.length ? caches.open(k[0]).then((c) => c.keys()).then((r) => done(r.length))
                 : setTimeout(wait, 50)) : setTimeout(wait, 50);
      wait(); }))""", wait=True)
    site.stop()
    browser.call("Network.emulateNetworkConditions", offline=True, latency=0,
                 downloadThroughput=-1, uploadThroughput=-1)
    browser.call("Page.reload", ignoreCache=False)
    browser.evaluate(READY, wait=True)
    browser.focus("HScroll3")
    before = browser.evaluate("document.getElementById('Text4').value")
    browser.key("PageDown")
    after = browser.evaluate("document.getElementById('Text4').value")
    if before == after:
        fail("offline, the power readout did not follow its slider (%r)" % before)
    print("offline: %d files cached on the first load; with the server stopped and the network"
          " off, the page reloads and computes (%r -> %r)" % (cached, before, after))


def screenshot(browser, site_url, tool, out):
    browser.call("Network.emulateNetworkConditions", offline=False, latency=0,
                 downloadThroughput=-1, uploadThroughput=-1)
    browser.open(site_url)
    left, top, width, height = browser.rect("#Form1")
    shot = browser.call("Page.captureScreenshot", format="png", clip={
        "x": left, "y": top, "width": width, "height": height, "scale": 1})
    page = os.path.join(out, "page.png")
    with open(page, "wb") as f:
        f.write(base64.b64decode(shot["data"]))
    desktop_dir = os.path.join(out, "desktop")
    os.makedirs(desktop_dir, exist_ok=True)
    runtime = tempfile.mkdtemp(prefix="corvatel-runtime-")
    os.chmod(runtime, 0o700)
    subprocess.run([tool, desktop_dir], check=True, stdout=subprocess.DEVNULL,
                   env={**os.environ, "QT_QPA_PLATFORM": "offscreen", "XDG_RUNTIME_DIR": runtime})
    shutil.rmtree(runtime, ignore_errors=True)
    desktop = os.path.join(desktop_dir, "corvatel.png")
    sizes = [subprocess.run(["identify", "-format", "%wx%h", p], capture_output=True, text=True,
                            check=True).stdout for p in (page, desktop)]
    if sizes[0] != sizes[1]:
        fail("the page is drawn %s, the desktop window %s" % tuple(sizes))
    compared = subprocess.run(["compare", "-metric", "AE", page, desktop,
                               os.path.join(out, "difference.png")],
                              capture_output=True, text=True)
    differing = int(float(compared.stderr.split()[0]))
    total = int(width) * int(height)
    print("screenshot: %s beside the desktop window's: %d of %d pixels differ (%.1f%%);"
          " %s, %s and difference.png in %s" % (sizes[0], differing, total,
                                                 100.0 * differing / total, "page.png",
                                                 "desktop/corvatel.png", out))
    # Both draw the same window in different engines: most pixels agree; a page that draws
    # nothing or something else entirely differs in most of them.
    if differing > total // 4:
        fail("more than a quarter of the pixels differ")


def main():
    oracle_program, site_dir, facts_file, tool, out = sys.argv[1:6]
    os.makedirs(out, exist_ok=True)
    seeds = [int(s) for s in os.environ.get("CORVATEL_WEB_SEEDS", "1 2 3").split()]
    events = int(os.environ.get("CORVATEL_WEB_EVENTS", "700"))
    with open(facts_file, encoding="utf-8") as f:
        facts = json.load(f)
    work = tempfile.mkdtemp(prefix="corvatel-web-")
    site = Site(site_dir)
    browser = Chromium(work)
    try:
        started = time.monotonic()
        differential(browser, site, oracle_program, seeds, events)
        accessibility(browser, site, facts, oracle_program)
        screenshot(browser, site.url, tool, out)
        offline(browser, site)
        print("%.0f s in all" % (time.monotonic() - started))
    finally:
        browser.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
