#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page in Debian's Chromium, headless, driven over its DevTools protocol.

The page comes from a server of the test's own that sends the headers the README asks a host
for, a strict Content-Security-Policy among them. Seeded random sequences of a user's actions
go to the page as real key and pointer events
(Input.dispatchKeyEvent, Input.dispatchMouseEvent) and, as their effect at the seam, to the
panel on the fake window (web_oracle); after every step every control's text and state in
the page must equal the oracle's, descriptions included. Then the accessibility tree (names,
roles, values in units, the verdicts and warnings in the descriptions, the announcements
after a change, the budget on Ctrl+R with no reload), the behaviour table that every binding
passes, the page with the server stopped and the network off, and a screenshot beside the
desktop window's.

With --firefox the same runs in Debian's firefox-esr, headless, over WebDriver BiDi: the
differential sequences, the captions in their boxes, the screenshot and offline; the
accessibility tree is Chromium's DevTools' alone.

Usage: browser_test.py [--firefox] ORACLE SITE FACTS SCREENSHOT_TOOL OUT_DIR
CORVATEL_WEB_SEEDS (default "1 2 3") and CORVATEL_WEB_EVENTS (default 700) choose the run.
"""

import base64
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

# The modules beside this one are read, not compiled into the source tree.
sys.dont_write_bytecode = True
from web_host import ADVISED_HEADERS, Host

MAX = 32767
# What each slider key does on the desktop: arrows 20 the way they point (Up and Left down),
# the page keys 500, Home and End to the ends.
KEY_STEPS = {"ArrowLeft": -20, "ArrowUp": -20, "ArrowRight": 20, "ArrowDown": 20,
             "PageUp": -500, "PageDown": 500, "Home": -MAX, "End": MAX}
KEY_CODES = {"Tab": 9, "ArrowLeft": 37, "ArrowUp": 38, "ArrowRight": 39, "ArrowDown": 40,
             "PageUp": 33, "PageDown": 34, "Home": 36, "End": 35, "Enter": 13,
             "Escape": 27, " ": 32}
# The window's key that reads the whole budget, as form/keys.h spells it.
READ_BUDGET_KEY = "Ctrl+R"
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


# Records, from the start of every document, what the Content-Security-Policy blocks.
WATCH_CSP = r"""() => { window.blocked = [];
  document.addEventListener('securitypolicyviolation', (e) =>
    window.blocked.push(e.violatedDirective + ' ' + e.blockedURI)); }"""


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


class Site:
    """The page's folder on a local server of the test's own, on a free port, with the
    headers that the README asks a host to send: a strict Content-Security-Policy."""

    def __init__(self, folder):
        self.host = Host(folder, ADVISED_HEADERS)
        self.url = self.host.url

    def stop(self):
        self.host.stop()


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
        self.port = port
        pages = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port))
        page = next(p for p in pages if p["type"] == "page" and (not app or p["url"] == app))
        self.attach(page["webSocketDebuggerUrl"])

    def attach(self, address):
        self.socket = websocket.create_connection(address, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []
        for domain in ("Page", "Runtime", "Accessibility", "Network", "DOM"):
            self.call(domain + ".enable")
        self.call("Page.addScriptToEvaluateOnNewDocument", source="(%s)()" % WATCH_CSP)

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

    def wait_for(self, method):
        """Until the browser has sent an event METHOD since the events were last cleared."""
        while not any(e.get("method") == method for e in self.events):
            self.events.append(json.loads(self.socket.recv()))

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

    def network(self, on):
        self.call("Network.emulateNetworkConditions", offline=not on, latency=0,
                  downloadThroughput=-1, uploadThroughput=-1)

    def reload(self):
        self.call("Page.reload", ignoreCache=False)
        self.evaluate(READY, wait=True)

    def capture(self, left, top, width, height):
        shot = self.call("Page.captureScreenshot", format="png", clip={
            "x": left, "y": top, "width": width, "height": height, "scale": 1})
        return base64.b64decode(shot["data"])

    def close(self):
        self.socket.close()
        self.process.terminate()
        self.process.wait(timeout=30)


# The keys as WebDriver names them, and the modifiers of the DevTools' bit mask.
WEBDRIVER_KEYS = {"Tab": "\uE004", "Enter": "\uE007", "Escape": "\uE00C", " ": " ",
                  "PageUp": "\uE00E", "PageDown": "\uE00F", "End": "\uE010", "Home": "\uE011",
                  "ArrowLeft": "\uE012", "ArrowUp": "\uE013", "ArrowRight": "\uE014",
                  "ArrowDown": "\uE015"}
WEBDRIVER_MODIFIERS = {1: "\uE00A", 2: "\uE009", 4: "\uE03D", 8: "\uE008"}  # Alt Ctrl Meta Shift

# Network traffic of Firefox's own that a test has no use for, kept on this machine: every
# address but the loopback goes to a proxy on the discard port, where nothing listens, and
# the services it would ask (remote settings, updates, safe browsing, telemetry) are off.
FIREFOX_PREFS = {
    "network.proxy.type": 1, "network.proxy.http": "127.0.0.1", "network.proxy.http_port": 9,
    "network.proxy.ssl": "127.0.0.1", "network.proxy.ssl_port": 9,
    "network.proxy.share_proxy_settings": True, "network.proxy.failover_direct": False,
    "network.trr.mode": 5, "network.dns.disablePrefetch": True, "network.prefetch-next": False,
    "network.http.speculative-parallel-limit": 0,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False, "dom.push.connection.enabled": False,
    "services.settings.server": "http://127.0.0.1:9/v1",
    "messaging-system.rsexperimentloader.enabled": False, "app.normandy.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False, "toolkit.telemetry.enabled": False,
    "browser.safebrowsing.malware.enabled": False, "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False, "browser.safebrowsing.update.enabled": False,
    "extensions.update.enabled": False, "extensions.blocklist.enabled": False,
    "extensions.getAddons.cache.enabled": False, "browser.region.update.enabled": False,
    "browser.region.network.url": "", "media.gmp-manager.updateEnabled": False,
    "browser.startup.page": 0, "browser.newtabpage.enabled": False,
    "browser.backup.enabled": False, "browser.backup.scheduled.enabled": False,
    "intl.accept_languages": "en-US",
}


class Firefox:
    """Debian's firefox-esr, headless, with a profile of its own; one page, over its own
    remote protocol, WebDriver BiDi, with the same calls as Chromium above."""

    def __init__(self, work):
        browser = shutil.which("firefox-esr") or shutil.which("firefox")
        if browser is None:
            fail("firefox-esr is not on PATH; tools/test installs Debian's firefox-esr package")
        self.profile = tempfile.mkdtemp(prefix="corvatel-firefox-", dir=work)
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as f:
            for name, value in FIREFOX_PREFS.items():
                f.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        # Remote settings take their server from the profile only where this says so; the
        # profile's disk cache goes beside it, not into the user's.
        env = {**os.environ, "MOZ_REMOTE_SETTINGS_DEVTOOLS": "1", "MOZ_CRASHREPORTER_DISABLE": "1",
               "XDG_CACHE_HOME": os.path.join(self.profile, "cache")}
        self.process = subprocess.Popen(
            [browser, "--headless", "--no-remote", "--profile", self.profile,
             "--remote-debugging-port=0", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env)
        # Firefox says where WebDriver BiDi listens on its standard error once it does.
        address = None
        said = []
        for line in self.process.stderr:
            if line.startswith("WebDriver BiDi listening on ws://"):
                address = line.split()[-1]
                break
            said.append(line)
        if address is None:
            fail("firefox ended before WebDriver BiDi listened:\n" + "".join(said[-10:]))
        threading.Thread(target=lambda: [None for _ in self.process.stderr], daemon=True).start()
        self.socket = websocket.create_connection(address + "/session", timeout=60,
                                                  suppress_origin=True)
        self.next_id = 0
        self.call("session.new", capabilities={})
        self.context = self.call("browsingContext.getTree")["contexts"][0]["context"]
        self.call("browsingContext.setViewport", context=self.context,
                  viewport={"width": 1000, "height": 700})
        self.call("script.addPreloadScript", functionDeclaration=WATCH_CSP)

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if message.get("type") == "error":
                    fail("%s: %s: %s" % (method, message.get("error"), message.get("message")))
                return message.get("result", {})

    def evaluate(self, expression, wait=False):
        # The value comes back as JSON, as the DevTools' returnByValue gives it.
        wrapped = "(async () => JSON.stringify(await (%s)))()" % expression
        result = self.call("script.evaluate", expression=wrapped,
                           target={"context": self.context}, awaitPromise=True)
        if result.get("type") == "exception":
            fail("the page threw: %s" % result["exceptionDetails"].get("text"))
        value = result["result"]
        return json.loads(value["value"]) if value.get("type") == "string" else None

    def open(self, url):
        self.call("browsingContext.navigate", context=self.context, url=url, wait="complete")
        self.evaluate(READY, wait=True)

    def actions(self, *sources):
        self.call("input.performActions", context=self.context, actions=list(sources))

    def key(self, key, modifiers=0):
        held = [v for bit, v in WEBDRIVER_MODIFIERS.items() if modifiers & bit]
        value = WEBDRIVER_KEYS[key]
        steps = ([{"type": "keyDown", "value": m} for m in held] +
                 [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}] +
                 [{"type": "keyUp", "value": m} for m in reversed(held)])
        self.actions({"type": "key", "id": "keyboard", "actions": steps})

    def mouse(self, kind, x, y):
        steps = [{"type": "pointerMove", "x": int(x), "y": int(y), "duration": 0}]
        if kind == "mousePressed":
            steps.append({"type": "pointerDown", "button": 0})
        elif kind == "mouseReleased":
            steps.append({"type": "pointerUp", "button": 0})
        self.actions({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                      "actions": steps})

    click = Chromium.click
    rect = Chromium.rect
    centre = Chromium.centre
    focus = Chromium.focus

    def network(self, on):
        pass  # the server stopped is the network gone

    def reload(self):
        self.call("browsingContext.reload", context=self.context, wait="complete")
        self.evaluate(READY, wait=True)

    def capture(self, left, top, width, height):
        shot = self.call("browsingContext.captureScreenshot", context=self.context,
                         clip={"type": "box", "x": left, "y": top, "width": width,
                               "height": height})
        return base64.b64decode(shot["data"])

    def close(self):
        try:
            self.call("session.end")
        finally:
            self.socket.close()
            self.process.terminate()
            self.process.wait(timeout=30)


def by_id(id_):
    return "[id=%s]" % json.dumps(id_)


class Oracle:
    """The panel on the fake window, a line of actions in, a line of state out."""

    def __init__(self, program, options=()):
        self.process = subprocess.Popen([program, *options], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
        self.state = json.loads(self.process.stdout.readline())

    def play(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline()
        if not answer:
            fail("the oracle stopped at %r" % line)
        result = json.loads(answer)
        if "said" not in result and "cases" not in result and "faults" not in result:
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
        blocked = browser.evaluate("window.blocked")
        if blocked != []:
            fail("seed %d: the Content-Security-Policy blocked %r" % (seed, blocked))
    print("%d events over seeds %s, under a strict Content-Security-Policy: 0 differences in"
          " the 79 controls' texts and states" % (steps, " ".join(map(str, seeds))))


# The example of a station in the address, and the same as the desktop's options.
ADDRESS = "moon=2027-01-05T03:00Z&power=1000&dish=3"
ADDRESS_OPTIONS = ["--moon", "2027-01-05T03:00Z", "--power", "1000", "--dish", "3"]
# Waits until the address's fragment is no longer `before`; gives the new one, or None.
NEW_FRAGMENT = r"""new Promise((done) => {
  const end = Date.now() + 10000;
  const wait = () => location.hash !== %s ? done(location.hash)
    : Date.now() > end ? done(null) : setTimeout(wait, 20);
  wait();
})"""


def address(browser, site, oracle_program):
    """The station in the address: opened, it sets the controls as the desktop's options do; a
    slider move keeps the fragment current without a history entry, and a reload shows the
    moved station; a part that cannot be used is named, visibly and to a screen reader, as text
    only, and leaves its control at the default."""
    def reopen(fragment):
        browser.call("Page.navigate", url="about:blank")  # else only the fragment would change
        browser.open(site.url + fragment)

    def compare(what, oracle):
        found = differences(browser.evaluate(READ_STATE), oracle.state)
        oracle.close()
        if found:
            fail("%s: %d differences from the options:\n  %s" % (what, len(found),
                                                                  "\n  ".join(found[:20])))

    reopen("#" + ADDRESS)
    compare("#" + ADDRESS, Oracle(oracle_program, ADDRESS_OPTIONS))
    if browser.evaluate("!!document.getElementById('unused')"):
        fail("#%s: the page says a part was not used" % ADDRESS)

    entries = browser.evaluate("history.length")
    browser.focus("HScroll3")
    browser.key("ArrowRight")
    moved = browser.evaluate(NEW_FRAGMENT % json.dumps("#" + ADDRESS), wait=True)
    if moved is None:
        fail("after a move of the power slider the address stayed #" + ADDRESS)
    if browser.evaluate("history.length") != entries:
        fail("a move of the power slider added a history entry")
    reopen(moved)
    oracle = Oracle(oracle_program, ADDRESS_OPTIONS)
    oracle.play("step HScroll3 20")
    compare("reloaded at %s after the move" % moved, oracle)

    reopen("#power=5000&dish=3&%3Cimg%20src=x%3E")
    note = browser.evaluate("(() => { const n = document.getElementById('unused');"
                            " return n && [n.textContent, n.getAttribute('role'),"
                            " n.children.length]; })()")
    if note is None or '"power=5000"' not in note[0] or note[1] != "alert" or note[2] != 0:
        fail("#power=5000&dish=3&<img>: the page shows %r" % (note,))
    compare("#power=5000&dish=3", Oracle(oracle_program, ["--dish", "3"]))
    print("the address sets the station, follows its moves and names what it cannot use")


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
    listen(browser)
    oracle = Oracle(oracle_program)
    browser.focus("HScroll3")
    for _ in range(4):
        browser.key("PageDown")
        oracle.play("step HScroll3 500")
    expected = oracle.play("settle")["said"]
    said = heard(browser)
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
    oracle.play("step HScroll2 %d" % MAX)
    label8 = ax_nodes(browser).get("Label8")
    warned = facts["warning_descriptions"]["Label8"]
    if label8 is None or ax_value(label8, "description") != warned:
        problems.append("Label8's description does not tell the warning: %r, not %r" % (
            label8 and ax_value(label8, "description"), warned))
    problems += results_described(browser, oracle.state, facts, dish=False)
    expected = oracle.play("settle")["said"]
    said = heard(browser)
    if said != [expected]:
        problems.append("after End on HScroll2 the page said %r, not once %r" % (said, expected))
    # In dish mode the boxes whose beam is narrower than the moon say so, and the line is
    # their legend.
    browser.click(*browser.centre(by_id("Check2") + " .tick"))
    oracle.play("click Check2")
    expected = oracle.play("settle")["said"]
    said = heard(browser)
    if said != [expected]:
        problems.append("after dish mode on the page said %r, not once %r" % (said, expected))
    problems += results_described(browser, oracle.state, facts, dish=True)
    problems += budget_key(browser, oracle)
    oracle.close()
    if problems:
        fail("the accessibility tree:\n  " + "\n  ".join(problems))
    print("accessibility tree: names, roles, values in units, the list's items, the warning's"
          " description, the verdicts in the echo readouts' descriptions and the warned boxes'"
          " in dish mode, the focus and the tab order through %d controls, three announcements"
          " and the budget on %s without a reload" % (len(order), READ_BUDGET_KEY))


def listen(browser):
    """Keeps every sentence the page's live region is given, in window.said."""
    browser.evaluate("""(() => { window.said = [];
      new MutationObserver(() => { const t = document.getElementById('said').textContent;
        if (t) window.said.push(t); }).observe(document.getElementById('said'),
        {childList: true, characterData: true, subtree: true}); })()""")


def heard(browser, quiet_ms=1500):
    """The sentences said since the last call: waits for the first, then for a quiet while,
    longer than the settle time, so that one sentence too many is heard too."""
    return browser.evaluate("""new Promise((done) => { const wait = () => window.said.length
      ? setTimeout(() => { done(window.said); window.said = []; }, %d)
      : requestAnimationFrame(wait); wait(); })""" % quiet_ms, wait=True)


def results_described(browser, state, facts, dish):
    """Each echo readout is described with its band's verdict as the comments column shows
    it, each antenna box with the warning where the page shows it in the warning style, and
    both as the oracle's binding core describes them."""
    problems = []
    nodes = ax_nodes(browser)
    shown = browser.evaluate(READ_STATE)
    for band in range(7):
        readout, verdict = "Text6(%d)" % band, "Label7(%d)" % band
        described = ax_value(nodes.get(readout, {}), "description")
        wanted = "Echo level in dB, verdict: " + shown[verdict]["text"]
        if described != wanted or described != state[readout]["description"]:
            problems.append("%s: description %r, not %r (the oracle: %r)" % (
                readout, described, wanted, state[readout]["description"]))
        box = "Text9(%d)" % band
        described = ax_value(nodes.get(box, {}), "description") or ""
        wanted = facts["warning_descriptions"]["Text9"] if shown[box]["warned"] else ""
        if described != wanted or described != state[box]["description"]:
            problems.append("%s, warned %s: description %r, not %r (the oracle: %r)" % (
                box, shown[box]["warned"], described, wanted, state[box]["description"]))
    if dish:
        warned = [b for b in range(7) if shown["Text9(%d)" % b]["warned"]]
        if not warned:
            problems.append("in dish mode at the largest dish no antenna box is warned")
        legend = facts["warning_descriptions"]["Label8_dish_mode"]
        if ax_value(nodes.get("Label8", {}), "description") != legend:
            problems.append("in dish mode Label8's description is %r, not the legend %r" % (
                ax_value(nodes.get("Label8", {}), "description"), legend))
    return problems


def chord(browser, letter, modifiers):
    code = ord(letter.upper())
    for kind in ("rawKeyDown", "keyUp"):
        browser.call("Input.dispatchKeyEvent", type=kind, key=letter, code="Key" + letter.upper(),
                     windowsVirtualKeyCode=code, nativeVirtualKeyCode=code, modifiers=modifiers)


def until(browser, condition, seconds=10):
    """Whether the condition comes true in the page within the time, asked again every 50 ms
    (a page being reloaded has no context to ask in for a moment)."""
    ends = time.monotonic() + seconds
    while time.monotonic() < ends:
        result = browser.call("Runtime.evaluate", expression=condition, returnByValue=True)
        if result.get("result", {}).get("value") is True:
            return True
        time.sleep(0.05)
    return False


def budget_key(browser, oracle):
    """Ctrl+R reads the budget, wherever the focus is, and the page keeps it from the browser:
    no reload, the station as it was. A page that does not take it is reloaded by it, so that
    the key is known to reach the browser."""
    problems = []
    browser.focus("HScroll4")
    # Set after the page's own listener, which takes the window's keys as they come down.
    browser.evaluate("window.kept = true; window.addEventListener('keydown',"
                     " (e) => { window.taken = [e.key, e.defaultPrevented]; })")
    browser.events.clear()
    chord(browser, "r", 2)
    expected = oracle.play("key " + READ_BUDGET_KEY)["said"]
    said = heard(browser)
    if said != [expected]:
        problems.append("%s said %r, not once %r" % (READ_BUDGET_KEY, said, expected))
    navigated = [e for e in browser.events if e.get("method") == "Page.frameNavigated"]
    if not browser.evaluate("window.kept === true") or navigated:
        problems.append("%s reloaded the page" % READ_BUDGET_KEY)
    if browser.evaluate("window.taken") != ["r", True]:
        problems.append("%s was not kept from the browser: %r" % (
            READ_BUDGET_KEY, browser.evaluate("window.taken")))
    found = differences(browser.evaluate(READ_STATE), oracle.state)
    if found:
        problems.append("after %s: %s" % (READ_BUDGET_KEY, "; ".join(found[:5])))
    # Ctrl+B is not the window's: the page leaves it to the browser and says nothing.
    chord(browser, "b", 2)
    if oracle.play("key Ctrl+B")["said"] != "" or browser.evaluate("window.said.length") != 0 \
            or browser.evaluate("window.taken") != ["b", False]:
        problems.append("Ctrl+B was taken: %r" % browser.evaluate("window.taken"))
    plain = browser.evaluate("location.origin") + "/icon.svg"
    browser.call("Page.navigate", url=plain)
    until(browser, "location.href === %s && document.readyState === 'complete'"
          % json.dumps(plain))
    browser.evaluate("window.kept = true")
    chord(browser, "r", 2)
    reloaded = until(browser, "window.kept !== true")
    if not reloaded:
        problems.append("%s does not reload a page that leaves it to the browser: the check"
                        " above proves nothing" % READ_BUDGET_KEY)
    return problems


def behaviour(browser, site, oracle_program):
    """The behaviour table (tests/behaviour_table.h), which the fake window and every binding
    pass: each change made in the page with its real input, announced once with the sentence
    the table begins and the oracle words, and every description as the table's rule reads it
    from what the page shows."""
    browser.open(site.url)
    listen(browser)
    oracle = Oracle(oracle_program)
    cases = oracle.play("table")["cases"]
    problems = []
    for case in cases:
        control, what = case["control"], case["what"]
        if case["change"] == "StepRight":
            browser.focus(control)
            browser.key("ArrowRight")
            oracle.play("step %s 20" % control)
        elif case["change"] == "Click":
            target = by_id(control) + (" .tick" if control.startswith("Check") else "")
            browser.click(*browser.centre(target))
            oracle.play("click " + control)
        elif case["change"] == "NextItem":
            items = oracle.state[control]["items"]
            browser.focus(control)
            browser.key("ArrowDown")
            oracle.play("choose %d" % (items.index(oracle.state[control]["text"]) + 1))
        else:
            modifiers, letter = case["key"].rsplit("+", 1)
            browser.focus(control)
            chord(browser, letter.lower(),
                  sum({"Alt": 1, "Ctrl": 2, "Shift": 8}[m] for m in modifiers.split("+")))
        expected = oracle.play("key " + case["key"] if case["key"] else "settle")["said"]
        if case["key"]:
            oracle.play("none")  # a key prints what it said; this, the window it left
        said = heard(browser, 1000)
        shown, nodes = browser.evaluate(READ_STATE), ax_nodes(browser)
        if case["begins"].startswith("Moon distance"):
            # The page and the oracle ask the clock a moment apart: the Moon may have moved
            # past a step of the slider (1.92 km) or the minute may have turned in between.
            # The oracle is put where the page put the slider; the sentence is checked by how
            # it begins.
            page, asked = shown["HScroll1"]["value"], oracle.state["HScroll1"]["value"]
            if abs(page - asked) > 1:
                problems.append("%s: the page put the distance at position %d, the oracle at %d"
                                % (what, page, asked))
            elif page != asked:
                oracle.play("set HScroll1 %d" % page)
                oracle.play("settle")
            if len(said) != 1 or not said[0].startswith(case["begins"]):
                problems.append("%s: said %r, not once a sentence that begins %r" % (
                    what, said, case["begins"]))
        elif said != [expected] or not expected.startswith(case["begins"]):
            problems.append("%s: said %r, not once %r, which begins %r" % (
                what, said, expected, case["begins"]))
        records = ["\x1f".join([id_, shown[id_]["text"],
                                 "1" if shown[id_].get("warned") else "0",
                                 "1" if shown[id_].get("value") else "0",
                                 ax_value(nodes.get(id_, {}), "description") or ""])
                   for id_ in shown]
        problems += ["%s: %s" % (what, f) for f in
                     oracle.play("faults\t" + "\t".join(records))["faults"]]
        problems += ["%s: %s" % (what, f) for f in differences(shown, oracle.state)]
    oracle.close()
    if problems:
        fail("the behaviour table:\n  " + "\n  ".join(problems))
    print("behaviour table: %d changes, each announced once as the table and the oracle say,"
          " every echo readout's, antenna box's and the warning line's description as the"
          " page shows them" % len(cases))


def offline(browser, site):
    browser.open(site.url)
    cached = browser.evaluate("""navigator.serviceWorker.ready.then(() => new Promise((done) => {
      const wait = () => navigator.serviceWorker.controller ? caches.keys().then((k) =>
        k.length ? caches.open(k[0]).then((c) => c.keys()).then((r) => done(r.length))
                 : setTimeout(wait, 50)) : setTimeout(wait, 50);
      wait(); }))""", wait=True)
    site.stop()
    browser.network(False)
    browser.reload()
    browser.focus("HScroll3")
    before = browser.evaluate("document.getElementById('Text4').value")
    browser.key("PageDown")
    after = browser.evaluate("document.getElementById('Text4').value")
    if before == after:
        fail("offline, the power readout did not follow its slider (%r)" % before)
    print("offline: %d files cached on the first load; with the server stopped and the network"
          " off, the page reloads and computes (%r -> %r)" % (cached, before, after))


# Every caption's text, by its lines: those that go past its box's right edge or below
# its lines (13 px each; a pixel of slack, which the layout gives two-line captions).
CLIPPED = r"""(() => {
  const out = [];
  for (const e of document.querySelectorAll('#Form1 .label, #Form1 .check, #Form1 .button')) {
    const text = e.querySelector(':scope > .caption') || e;
    if (!text.textContent.trim()) continue;
    const range = document.createRange();
    range.selectNodeContents(text);
    const box = e.getBoundingClientRect(), lines = [...range.getClientRects()];
    const tops = new Set(lines.map((r) => Math.round(r.top)));
    const right = Math.max(...lines.map((r) => r.right));
    const lineHeight = parseFloat(getComputedStyle(text).lineHeight) || 13;
    if (right > box.right + 1 || (tops.size > 1 && tops.size * lineHeight > box.height + 1))
      out.push(e.id + ': ' + tops.size + ' lines, ' + (right - box.left).toFixed(1) + ' px of '
               + box.width + ' x ' + box.height);
  }
  return out;
})()"""


def screenshot(browser, site_url, tool, out, fuzz):
    browser.network(True)
    browser.open(site_url)
    clipped = browser.evaluate(CLIPPED)
    if clipped:
        fail("captions cut off by their boxes:\n  " + "\n  ".join(clipped))
    left, top, width, height = browser.rect("#Form1")
    page = os.path.join(out, "page.png")
    with open(page, "wb") as f:
        f.write(browser.capture(left, top, width, height))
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
    compared = subprocess.run(["compare", "-fuzz", "%d%%" % fuzz, "-metric", "AE", page, desktop,
                               os.path.join(out, "difference.png")],
                              capture_output=True, text=True)
    differing = int(float(compared.stderr.split()[0]))
    total = int(width) * int(height)
    print("screenshot: %s beside the desktop window's: %d of %d pixels differ (%.1f%%%s);"
          " %s, %s and difference.png in %s" % (sizes[0], differing, total,
                                                 100.0 * differing / total,
                                                 ", by more than %d%%" % fuzz if fuzz else "",
                                                 "page.png",
                                                 "desktop/corvatel.png", out))
    # Both draw the same window in different engines: most pixels agree; a page that draws
    # nothing or something else entirely differs in most of them.
    if differing > total // 4:
        fail("more than a quarter of the pixels differ")


def main():
    arguments = sys.argv[1:]
    engine = Chromium
    if arguments[:1] == ["--firefox"]:
        engine = Firefox
        arguments = arguments[1:]
    oracle_program, site_dir, facts_file, tool, out = arguments[:5]
    os.makedirs(out, exist_ok=True)
    seeds = [int(s) for s in os.environ.get("CORVATEL_WEB_SEEDS", "1 2 3").split()]
    events = int(os.environ.get("CORVATEL_WEB_EVENTS", "700"))
    with open(facts_file, encoding="utf-8") as f:
        facts = json.load(f)
    work = tempfile.mkdtemp(prefix="corvatel-web-")
    site = Site(site_dir)
    browser = engine(work)
    try:
        started = time.monotonic()
        differential(browser, site, oracle_program, seeds, events)
        if engine is Chromium:  # DevTools' navigation and accessibility tree
            address(browser, site, oracle_program)
            accessibility(browser, site, facts, oracle_program)
            behaviour(browser, site, oracle_program)
        # Firefox's system colours are not the desktop's (its ButtonFace is #e9e9ed,
        # the desktop's #efefef) and its text is hinted otherwise: there the pixels compare
        # within a tenth of the range.
        screenshot(browser, site.url, tool, out, 10 if engine is Firefox else 0)
        offline(browser, site)
        print("%.0f s in all" % (time.monotonic() - started))
    finally:
        browser.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
