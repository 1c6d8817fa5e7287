#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page's figures in Debian's headless Chromium, from a local server of its own.

- What a browser downloads on the first load (every file it asks for, the service worker's
  own fetches included), gzipped as a web server would send it: goal 100 KB at most.
- From navigation to the window drawn (the first contentful paint: the page has nothing to
  paint before the window is built and computed), with neither the browser's cache nor the
  service worker, over RUNS loads; the median: goal 100 ms at most. Beside it, taking turns in
  the same run, a static page of the same elements, placed and styled as the page builds them
  (its own DOM, scripts taken out): goal 1.5 times at most.
- A slider step, the panel and its DOM writes (the user's path from a key), beside the same
  DOM writes with nothing computed, taking turns in one run: goal 1.10 times at most.

Usage: web_bench.py SITE [RUNS]. Status 1 when a goal is missed.
"""

import gzip
import json
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser_test  # noqa: E402  the test's local server and DevTools client

# Records the page-side calls of the binding that one step makes, then times steps between
# two positions beside the recorded writes replayed with nothing computed. Each side's four
# moves per round leave the page as they found it; the sides take turns within each round.
STEP = r"""((slot, from, to, rounds) => {
  const cv = Module.cv, names = ['text', 'value', 'enabled', 'bold', 'warned', 'align', 'describe'];
  const record = (move) => {
    const calls = [], saved = {};
    for (const n of names) { saved[n] = cv[n]; cv[n] = (...a) => { calls.push([n, a]); saved[n](...a); }; }
    move();
    Object.assign(cv, saved);
    return calls;
  };
  const step = (v) => Module._cv_user_value(slot, v);
  step(from);
  const there = record(() => step(to)), back = record(() => step(from));
  const replay = (calls) => { for (const [n, a] of calls) cv[n](...a); };
  let panel = 0, bare = 0;
  for (let r = 0; r < rounds; ++r) {
    let t = performance.now();
    step(to); step(from); step(to); step(from);
    panel += performance.now() - t;
    t = performance.now();
    replay(there); replay(back); replay(there); replay(back);
    bare += performance.now() - t;
  }
  return [panel / (4 * rounds), bare / (4 * rounds), there.length];
})"""


# The page as built, as a static page: the same elements, placed and styled, with no script.
STATIC = r"""(() => {
  const copy = document.documentElement.cloneNode(true);
  for (const e of copy.querySelectorAll('script, link[rel=manifest]')) e.remove();
  return '<!DOCTYPE html>\n' + copy.outerHTML;
})()"""

# The first contentful paint of the page being loaded, once it has one.
FIRST_PAINT = r"""new Promise((done) => { const look = () => {
  const p = performance.getEntriesByName('first-contentful-paint')[0];
  p ? done(p.startTime) : setTimeout(look, 10); }; look(); })"""


def gzipped(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), 9))


def main():
    site_dir = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    work = tempfile.mkdtemp(prefix="corvatel-web-bench-")
    site = browser_test.Site(site_dir)
    browser = browser_test.Chromium(work)
    missed = False

    def report(what, value, unit, goal, ratio=False):
        nonlocal missed
        ok = value <= goal
        missed |= not ok
        shown = "%.3f" % value if ratio else "%.1f %s" % (value, unit)
        goal_shown = "%.2f" % goal if ratio else "%g %s" % (goal, unit)
        print("%-56s %14s   goal <= %-8s %s" % (what, shown, goal_shown, "" if ok else "MISSED"))

    try:
        # The first load: what the page asks for, the service worker, and what the worker
        # caches for the page to work offline. The manifest's bitmap icons come only when the
        # page is installed.
        requested = set()
        browser.call("Network.setCacheDisabled", cacheDisabled=True)
        browser.events.clear()
        browser.open(site.url)
        browser.evaluate("navigator.serviceWorker.ready.then(() => true)", wait=True)
        for event in browser.events:
            if event.get("method") == "Network.requestWillBeSent":
                url = event["params"]["request"]["url"]
                if url.startswith(site.url):
                    requested.add(url[len(site.url):].split("?")[0] or "index.html")
        with open(os.path.join(site_dir, "service_worker.js"), encoding="utf-8") as f:
            worker = f.read()
        cached = json.loads(worker[worker.index("const files = ") + 14:].split(";")[0]
                            .replace("'", '"'))
        requested |= {"service_worker.js"} | {n if n != "./" else "index.html" for n in cached}
        sizes = {name: gzipped(os.path.join(site_dir, name)) for name in sorted(requested)}
        total = sum(sizes.values()) / 1000
        print("files on the first load, gzipped: " +
              ", ".join("%s %.1f KB" % (n, s / 1000) for n, s in sizes.items()))
        report("download on the first load, gzipped", total, "KB", 100)
        fonts = sum(gzipped(os.path.join(site_dir, "fonts", f))
                    for f in os.listdir(os.path.join(site_dir, "fonts")) if f.endswith(".ttf"))
        print("  (the two faces, %.1f KB gzipped, come only to a system without Liberation Sans)"
              % (fonts / 1000))

        # Navigation to the window drawn, from the server each time, beside a static page of
        # the same placed elements (the page as built, its scripts taken out), the two taking
        # turns.
        browser.call("Network.setBypassServiceWorker", bypass=True)
        static = browser.evaluate(STATIC)
        with open(os.path.join(work, "static.html"), "w", encoding="utf-8") as f:
            f.write(static)
        for name in os.listdir(site_dir):
            os.symlink(os.path.abspath(os.path.join(site_dir, name)), os.path.join(work, name))
        # Served with no Content-Security-Policy: the static copy keeps each element's place
        # in a style attribute, which a strict policy drops, where the page writes its styles
        # through the DOM.
        both = browser_test.Host(work)
        drawn, still = [], []
        for run in range(runs + 2):
            for url, times in ((both.url + "?run=%d" % run, drawn),
                               (both.url + "static.html?run=%d" % run, still)):
                browser.open(url)
                times.append(browser.evaluate(FIRST_PAINT, wait=True))
        both.stop()
        drawn, still = drawn[2:], still[2:]
        print("navigation to the window drawn over %d loads: median %.1f ms, fastest %.1f,"
              " slowest %.1f" % (runs, statistics.median(drawn), min(drawn), max(drawn)))
        print("the same elements in a static page: median %.1f ms, fastest %.1f, slowest %.1f;"
              " means %.1f and %.1f ms" % (statistics.median(still), min(still), max(still),
                                           statistics.mean(drawn), statistics.mean(still)))
        report("navigation to the window drawn, median", statistics.median(drawn), "ms", 100)
        report("window drawn / the static page drawn, medians",
               statistics.median(drawn) / statistics.median(still), "", 1.5, ratio=True)

        # A slider step beside its bare DOM writes, for each slider.
        browser.open(site.url)
        slots = [(name, browser.evaluate("Module.cv.row(%s)" % json.dumps(name)))
                 for name in browser_test.SLIDERS]
        for name, slot in slots:
            start = browser.evaluate("+document.getElementById(%s).getAttribute('aria-valuenow')"
                                     % json.dumps(name))
            to = start + 2000 if start + 2000 <= 32767 else start - 2000
            ratios = []
            for _ in range(15):
                panel, bare, writes = browser.evaluate(
                    "%s(%d, %d, %d, 200)" % (STEP, slot, start, to))
                ratios.append((panel / bare, panel, bare))
            ratio, panel, bare = sorted(ratios)[len(ratios) // 2]
            print("%s step: %.1f us with the panel, %.1f us for its %d bare writes"
                  % (name, panel * 1000, bare * 1000, writes))
            report("%s step, panel and writes / bare writes" % name, ratio, "", 1.10, ratio=True)
    finally:
        browser.close()
        site.stop()
    print("chromium: " + os.popen("chromium --version 2>/dev/null").read().strip())
    sys.exit(1 if missed else 0)


if __name__ == "__main__":
    started = time.monotonic()
    main()
