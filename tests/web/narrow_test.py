#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page in phones and narrow windows, in Debian's headless Chromium over DevTools, and
with --firefox in Debian's firefox-esr over WebDriver BiDi.

Below the window's width the page lays its controls out in one column; at the window's width
and wider it draws the window itself. Each viewport's screenshot is written to OUT_DIR, and
checked by its numbers:

- a phone (390x844, 320x640) and a narrow window (790x600): no text under 12 CSS px, every
  control a finger uses at least 44 by 44 CSS px (WCAG 2.5.5, target size), nothing wider
  than the viewport, every one of the 79 controls there with its whole text (no text box, label
  or caption clipped, none over another), the inputs above the bands, and the window's tab
  order;
- the window's width (791x600) and wider ones (1024x600, 1025x600): the window, drawn the same;
- the browser's text size at 150 % in the wider one: the one column again, as nothing of the
  window would fit, and still nothing clipped or overlapping; and so on the phone at 150 %;
- the page as an installed page (Chromium's app mode): Tab and Shift+Tab go round the
  controls, from the last to the first and back.

The phone's first screen is also written as corvatel-phone.png, the README's picture
(docs/corvatel-phone.png).

In Firefox, whose remote protocol sets a viewport but neither a phone's touch screen nor the
browser's text size: the phone's and the narrow window's viewports, and the window's width
and a wider one, drawn the same.

Usage: narrow_test.py [--firefox] SITE FACTS OUT_DIR
"""

import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # the modules beside this one are read, not compiled there
import browser_test  # noqa: E402
from browser_test import fail  # noqa: E402

# The elements the finger uses, and the boxes that draw text, with what the checks need of
# each: its id, rectangle, font size, and whether its text overflows it.
MEASURE = r"""(() => {
  const rect = (e) => { const r = e.getBoundingClientRect();
    return [r.left, r.top, r.width, r.height]; };
  const targets = [...document.querySelectorAll('#Form1 .slider, #Form1 .slider .arrow,'
      + ' #Form1 .slider .thumb, #Form1 .check, #Form1 .combo, #Form1 .button')]
    .map((e) => ({what: e.id || e.parentElement.id + ' ' + e.className, rect: rect(e)}));
  const texts = [];
  const walker = document.createTreeWalker(document.getElementById('Form1'),
                                           NodeFilter.SHOW_TEXT);
  while (walker.nextNode()) {
    const node = walker.currentNode, e = node.parentElement;
    if (!node.textContent.trim() || e.closest('[hidden]')) continue;
    texts.push({what: e.id || e.parentElement.id + ' ' + e.className,
                size: parseFloat(getComputedStyle(e).fontSize)});
  }
  const drawn = [...document.querySelectorAll('#Form1 .label, #Form1 .box, #Form1 .slider,'
      + ' #Form1 .check, #Form1 .combo, #Form1 .button, #Form1 .frame > .caption')];
  for (const e of drawn) {
    if (e.classList.contains('box') && e.value.trim())
      texts.push({what: e.id, size: parseFloat(getComputedStyle(e).fontSize)});
  }
  const boxes = drawn.map((e) => ({
    what: e.id || e.parentElement.id + ' caption', rect: rect(e),
    clipped: e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1}));
  const frames = {};
  for (const f of document.querySelectorAll('#Form1 > .frame')) frames[f.id] = rect(f);
  return {targets, texts, boxes, frames, ids: [...document.querySelectorAll('#Form1 [id]')]
    .map((e) => e.id), scroll: document.documentElement.scrollWidth, width: innerWidth,
    form: rect(document.getElementById('Form1'))};
})()"""

OPTIONS = r"""[...document.querySelectorAll('[role=option]')].map((o) => {
  const r = o.getBoundingClientRect(); return [o.textContent, r.width, r.height]; })"""


def overlapping(boxes):
    """Pairs of drawn boxes that cover one another, other than a box and what it holds."""
    found = []
    for i, a in enumerate(boxes):
        for b in boxes[i + 1:]:
            (al, at, aw, ah), (bl, bt, bw, bh) = a["rect"], b["rect"]
            inside = (al <= bl and at <= bt and al + aw >= bl + bw and at + ah >= bt + bh) or \
                     (bl <= al and bt <= at and bl + bw >= al + aw and bt + bh >= at + ah)
            overlap_w = min(al + aw, bl + bw) - max(al, bl)
            overlap_h = min(at + ah, bt + bh) - max(at, bt)
            if not inside and overlap_w > 0.5 and overlap_h > 0.5:
                found.append("%s over %s" % (a["what"], b["what"]))
    return found


class Narrow:
    def __init__(self, browser, site, facts, out, firefox=False):
        self.browser, self.site, self.out, self.firefox = browser, site, out, firefox
        self.controls = [r["control"] for r in facts["rows"]]
        self.order = [r["control"] for r in sorted(facts["rows"], key=lambda r: r["tab"])
                      if r["kind"] not in ("Frame", "Label")]
        self.problems = []

    def viewport(self, width, height, mobile):
        if self.firefox:
            self.browser.call("browsingContext.setViewport", context=self.browser.context,
                              viewport={"width": width, "height": height})
        else:
            self.browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                              deviceScaleFactor=1, mobile=mobile)

    def show(self, width, height, mobile, text_size=16):
        self.viewport(width, height, mobile)
        if not self.firefox:
            self.browser.call("Page.setFontSizes", fontSizes={"standard": text_size,
                                                              "fixed": text_size * 13 // 16})
        self.browser.open(self.site.url + "?viewport=%dx%d&text=%d" % (width, height, text_size))
        # The thumbs are placed once their sliders' sizes are known, before the next frame.
        self.browser.evaluate("new Promise((done) => requestAnimationFrame(() =>"
                              " requestAnimationFrame(done)))", wait=True)
        return self.browser.evaluate(MEASURE)

    def picture(self, name, width, mobile):
        """The whole page's length, in a viewport made as tall as the page."""
        height = self.browser.evaluate("document.documentElement.scrollHeight")
        self.viewport(width, height, mobile)
        self.browser.evaluate("new Promise((done) => requestAnimationFrame(() =>"
                              " requestAnimationFrame(done)))", wait=True)
        path = os.path.join(self.out, name)
        with open(path, "wb") as f:
            f.write(self.browser.capture(0, 0, width, height))
        return path

    def problem(self, where, text):
        self.problems.append("%s: %s" % (where, text))

    def one_column(self, width, height, mobile, text_size=16):
        where = "%dx%d%s" % (width, height, "" if text_size == 16 else
                             " at text size %d%%" % (100 * text_size // 16))
        m = self.show(width, height, mobile, text_size)
        if m["scroll"] > m["width"]:
            self.problem(where, "the page is %d px wide in a %d px viewport" % (m["scroll"],
                                                                               m["width"]))
        small = sorted({"%s (%.1f px)" % (t["what"], t["size"]) for t in m["texts"]
                        if t["size"] < 12 * text_size / 16 - 0.01})
        if small:
            self.problem(where, "text under 12 px: " + ", ".join(small))
        tiny = ["%s (%.0fx%.0f)" % (t["what"], t["rect"][2], t["rect"][3]) for t in m["targets"]
                if t["rect"][2] < 44 or t["rect"][3] < 44]
        if tiny:
            self.problem(where, "targets under 44x44 px: " + ", ".join(tiny))
        missing = [c for c in self.controls if c not in m["ids"]]
        if missing:
            self.problem(where, "controls missing: " + ", ".join(missing))
        clipped = [b["what"] for b in m["boxes"] if b["clipped"]]
        if clipped:
            self.problem(where, "text clipped in " + ", ".join(clipped))
        outside = [b["what"] for b in m["boxes"]
                   if b["rect"][0] < -0.5 or b["rect"][0] + b["rect"][2] > m["width"] + 0.5]
        if outside:
            self.problem(where, "beside the viewport: " + ", ".join(outside))
        over = overlapping(m["boxes"])
        if over:
            self.problem(where, "overlapping: " + ", ".join(over[:10]))
        f = m["frames"]
        bottom = lambda r: r[1] + r[3]  # noqa: E731
        if not (bottom(f["Frame4"]) <= f["Frame2"][1] and bottom(f["Frame2"]) <= f["Frame1"][1]
                and bottom(f["Frame1"]) <= f["Frame8"][1]
                and bottom(f["Frame8"]) <= f["Frame7"][1]):
            self.problem(where, "not one column, the inputs first, then the bands: %r" % f)
        # The list's items open as large as the rest.
        self.browser.evaluate("document.getElementById('Combo1').scrollIntoView({block: 'center'})")
        self.browser.click(*self.browser.centre(browser_test.by_id("Combo1")))
        options = self.browser.evaluate(OPTIONS)
        if not options or any(w < 44 or h < 44 for _, w, h in options):
            self.problem(where, "the open list's items: %r" % options)
        self.browser.key("Escape")
        # Tab from the first control goes the window's tab order.
        self.browser.focus(self.order[0])
        visited = [self.browser.evaluate("document.activeElement.id")]
        for _ in self.order[1:]:
            self.browser.key("Tab")
            visited.append(self.browser.evaluate("document.activeElement.id"))
        if visited != self.order:
            self.problem(where, "the focus went %s" % visited)
        self.browser.evaluate("(document.activeElement.blur(), scrollTo(0, 0))")
        self.picture("narrow-%dx%d-%d.png" % (width, height, text_size), width, mobile)
        return m

    def window(self, width, height):
        m = self.show(width, height, False)
        left, top, w, h = m["form"]
        if (round(w), round(h)) != (791, 542):
            self.problem("%dx%d" % (width, height), "the window is %gx%g, not 791x542" % (w, h))
        path = os.path.join(self.out, "window-%dx%d.png" % (width, height))
        with open(path, "wb") as f:
            f.write(self.browser.capture(left, top, w, h))
        return path


def installed(work, site, check):
    """In an installed page, with no browser toolbar, Tab from the last control goes round to
    the first, and Shift+Tab from the first to the last, as in the desktop's window."""
    app = browser_test.Chromium(work, app=site.url)
    try:
        # The app's window may still be going from its first, empty document to the page: ask
        # without waiting in the page, until the page is the one there and ready.
        ready = ("document.readyState === 'complete' && location.href === %s"
                 " && !!document.getElementById('HScroll2')?.getAttribute('aria-valuetext')"
                 % json.dumps(site.url))
        for _ in range(600):
            answer = app.call("Runtime.evaluate", expression=ready, returnByValue=True)
            if answer.get("result", {}).get("value") is True:
                break
            time.sleep(0.05)
        else:
            check.problem("app mode", "the page did not load")
            return
        if not app.evaluate("matchMedia('(display-mode: standalone)').matches"):
            check.problem("app mode", "the page is not shown as an installed page")
        first, last = check.order[0], check.order[-1]
        app.focus(last)
        app.key("Tab")
        went = [app.evaluate("document.activeElement.id")]
        app.key("Tab", 8)  # Shift+Tab
        went.append(app.evaluate("document.activeElement.id"))
        if went != [first, last]:
            check.problem("app mode", "Tab from %s went to %s, and Shift+Tab back to %s, not %s"
                          " and %s" % (last, went[0], went[1], first, last))
    finally:
        app.close()


def same_window(check, out):
    """The window at its own width and in a wider viewport, to the pixel."""
    at_edge, wider = check.window(791, 600), check.window(1025, 600)
    compared = subprocess.run(["compare", "-metric", "AE", at_edge, wider,
                               os.path.join(out, "window-difference.png")],
                              capture_output=True, text=True)
    differing = int(float(compared.stderr.split()[0]))
    if differing:
        check.problem("791x600 and 1025x600", "the window differs in %d pixels" % differing)


def in_firefox(site, facts, out, work):
    browser = browser_test.Firefox(work)
    try:
        check = Narrow(browser, site, facts, out, firefox=True)
        for width, height in ((390, 844), (320, 640), (790, 600)):
            check.one_column(width, height, True)
        check.show(390, 844, True)
        with open(os.path.join(out, "corvatel-phone.png"), "wb") as f:
            f.write(browser.capture(0, 0, 390, 844))
        same_window(check, out)
        if check.problems:
            fail("narrow layouts in Firefox:\n  " + "\n  ".join(check.problems))
        print("Firefox: 390x844, 320x640 and 790x600: one column, text >= 12 px, targets >="
              " 44x44 px, nothing wider than the viewport, clipped or overlapping, %d controls"
              " in the window's tab order; 791x600 and 1025x600: the 791x542 window, the same"
              " pixels; pictures in %s" % (len(check.order), out))
    finally:
        browser.close()


def main():
    firefox = sys.argv[1] == "--firefox"
    site_dir, facts_file, out = sys.argv[1 + firefox:4 + firefox]
    os.makedirs(out, exist_ok=True)
    with open(facts_file, encoding="utf-8") as f:
        facts = json.load(f)
    work = tempfile.mkdtemp(prefix="corvatel-narrow-")
    site = browser_test.Site(site_dir)
    if firefox:
        try:
            in_firefox(site, facts, out, work)
        finally:
            site.stop()
            shutil.rmtree(work, ignore_errors=True)
        return
    browser = browser_test.Chromium(work)
    try:
        check = Narrow(browser, site, facts, out)
        for width, height in ((390, 844), (320, 640)):
            check.one_column(width, height, True)
        # The phone's first screen, as the README shows it (docs/corvatel-phone.png).
        check.show(390, 844, True)
        with open(os.path.join(out, "corvatel-phone.png"), "wb") as f:
            f.write(base64.b64decode(browser.call("Page.captureScreenshot",
                                                  format="png")["data"]))
        check.one_column(790, 600, False)
        # At 150 % the window would need 1187 px: 1024 px is narrow.
        check.one_column(1024, 600, False, text_size=24)
        check.one_column(390, 844, True, text_size=24)
        # Centred in 1025 px, the window starts on a whole pixel, as at 791 (in 1024 px it
        # starts half-way through one, and its text's edges are shaded differently).
        check.window(1024, 600)
        same_window(check, out)
        installed(work, site, check)
        if check.problems:
            fail("narrow layouts:\n  " + "\n  ".join(check.problems))
        print("390x844, 320x640, 790x600, and 1024x600 and 390x844 at 150 %% text: one column, text >= 12 px,"
              " targets >= 44x44 px, nothing wider than the viewport, clipped or overlapping,"
              " %d controls in the window's tab order; 791x600, 1024x600 and 1025x600: the"
              " 791x542 window, the same pixels; installed, Tab and Shift+Tab round the controls;"
              " pictures in %s" % (len(check.order), out))
    finally:
        browser.close()
        site.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
