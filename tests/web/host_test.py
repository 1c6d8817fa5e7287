#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page as hosts publish it, in Debian's Chromium, headless, over its DevTools protocol.

Each case gets a browser profile of its own and a host of its own (web_host.py) that serves
copies of the page's folder with the headers the case chooses:
- a host that sends Cache-Control: max-age=600, and a new build published there: the next
  load shows the new build, and offline afterwards too; over the earlier builds' worker
  (earlier_service_worker.js.in) the load after the next;
- two copies on one origin (/corvatel/ and /corvatel-beta/) beside another app's cache: a new
  build of one replaces that copy's own cache alone, both work offline, the other app's cache
  is untouched, and the two are two apps; the page's fetches of files that are not the
  page's own, outside its folder or in it, are neither answered from a cache nor kept;
- a strict Content-Security-Policy: nothing is blocked, the page is installable, its worker
  controls it, and it works offline;
- Quit in a tab: a message with a button that starts the page again; in an installed app's
  window: the window closes.

Usage: host_test.py SITE
"""

import json
import os
import re
import shutil
import sys
import tempfile
import time
import urllib.request

import websocket

sys.dont_write_bytecode = True  # the modules beside this one are read, not compiled there
from browser_test import Chromium, READY, fail
from web_host import ADVISED_HEADERS, Host

# Resolves to true when the page's service worker controls it, to false after 30 s.
CONTROLLED = r"""new Promise((done) => { const until = performance.now() + 30000;
  const wait = () => navigator.serviceWorker.controller ? done(true)
    : performance.now() > until ? done(false) : setTimeout(wait, 50);
  wait();
})"""


def controlled(browser):
    if not browser.evaluate(CONTROLLED, wait=True):
        fail("after 30 s no service worker controls %s%s" % (
            browser.evaluate("location.href"),
            "; blocked: %r" % browser.evaluate("window.blocked")
            if browser.evaluate("!!window.blocked?.length") else ""))

# Every cache of the origin: its name and the URLs it keeps.
CACHES = r"""caches.keys().then((names) => Promise.all(names.map((n) => caches.open(n)
  .then((c) => c.keys()).then((r) => [n, r.map((q) => q.url)]))))"""

def later(path):
    """Dates PATH two seconds past its last change: the host's Last-Modified counts whole
    seconds, and a file written twice within one would look unchanged to a revalidation."""
    stamp = max(time.time(), os.stat(path).st_mtime) + 2
    os.utime(path, (stamp, stamp))


def publish(folder, build):
    """Publishes build BUILD of the page in FOLDER, as a new build lands on a host: its page,
    stylesheet and script changed, and its service worker's cache name with them."""
    def rewrite(name, change):
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        changed = change(text)
        if changed == text:
            fail("publishing build %d changed nothing in %s" % (build, name))
        with open(path, "w", encoding="utf-8") as f:
            f.write(changed)
        later(path)
    rewrite("index.html", lambda t: t.replace(
        '<meta charset="utf-8">', '<meta charset="utf-8">\n<meta name="build" content="%d">'
        % build))
    rewrite("corvatel.css", lambda t: t + '\n#Form1 { --build: "%d"; }\n' % build)
    rewrite("corvatel.js", lambda t: t + "\nwindow.build = %d;\n" % build)
    rewrite("service_worker.js", lambda t: re.sub(r"(const cacheName = prefix \+ '[^']*)'",
                                                  r"\1-build%d'" % build, t))


# The build that the page shows, by its page, its stylesheet and its script.
SHOWN_BUILD = r"""[document.querySelector('meta[name=build]')?.content || '1',
  getComputedStyle(document.getElementById('Form1')).getPropertyValue('--build').trim()
    .replace(/"/g, '') || '1', String(window.build || 1)]"""


def shown_build(browser):
    return browser.evaluate(SHOWN_BUILD)


def own_caches(browser, scope):
    return {name: urls for name, urls in browser.evaluate(CACHES, wait=True)
            if name.startswith("corvatel " + scope + " ")}


def settled_cache(browser, scope, build):
    """Waits until the copy at SCOPE keeps one cache, of BUILD; returns its URLs."""
    marker = "-build%d" % build if build > 1 else ""
    found = browser.evaluate(r"""new Promise((done) => { const until = performance.now() + 30000;
      const wait = () => caches.keys().then((names) => {
        const own = names.filter((n) => n.startsWith(%s));
        if (own.length === 1 && (%s ? own[0].endsWith(%s) : !/-build\d+$/.test(own[0])))
          caches.open(own[0]).then((c) => c.keys()).then((r) => done(r.map((q) => q.url)));
        else if (performance.now() > until) done(names);
        else setTimeout(wait, 50); }); wait(); })""" % (
        repr("corvatel " + scope + " "), "true" if marker else "false", repr(marker)),
        wait=True)
    if not found or not found[0].startswith("http"):
        fail("after 30 s the copy at %s keeps no one cache of build %d named after its scope;"
             " the caches: %r" % (scope, build, found))
    return found


def offline_works(browser, url, build):
    """With the host down, URL loads, shows BUILD and computes."""
    browser.open(url)
    browser.focus("HScroll3")
    before = browser.evaluate("document.getElementById('Text4').value")
    browser.key("PageDown")
    after = browser.evaluate("document.getElementById('Text4').value")
    if before == after:
        fail("offline at %s the power readout did not follow its slider" % url)
    if shown_build(browser) != [str(build)] * 3:
        fail("offline at %s the page shows build %s, not %d" % (url, shown_build(browser), build))


def copy_site(site, root, name):
    shutil.copytree(site, os.path.join(root, name))
    return os.path.join(root, name)


def max_age_update(site, work):
    root = tempfile.mkdtemp(dir=work)
    folder = copy_site(site, root, "corvatel")
    host = Host(root, {"Cache-Control": "max-age=600"})
    browser = Chromium(work)
    try:
        url = host.url + "corvatel/"
        browser.open(url)
        controlled(browser)
        settled_cache(browser, url, 1)
        publish(folder, 2)
        browser.call("Page.reload", ignoreCache=False)
        browser.evaluate(READY, wait=True)
        if shown_build(browser) != ["2"] * 3:
            fail("behind max-age=600 the first load after a new build showed page, stylesheet"
                 " and script of builds %s, not 2" % shown_build(browser))
        kept = settled_cache(browser, url, 2)
        host.stop()
        offline_works(browser, url, 2)
    finally:
        browser.close()
        host.stop()
    print("max-age=600: the first load after a new build shows it; the worker keeps its new"
          " cache alone (%d files) and, offline, the new build" % len(kept))


def from_earlier_worker(site, work):
    """A returning user whose browser keeps the earlier builds' cache-first worker, behind
    max-age: the first load after the new build is published still comes from that cache,
    installs the new worker, and the load after it shows the new build."""
    root = tempfile.mkdtemp(dir=work)
    folder = copy_site(site, root, "corvatel")
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                           "earlier_service_worker.js.in"), encoding="utf-8") as f:
        earlier = f.read()
    with open(os.path.join(site, "service_worker.js"), encoding="utf-8") as f:
        files = re.search(r"const files = \[([^\]]*)\]", f.read()).group(1)
    with open(os.path.join(folder, "service_worker.js"), "w", encoding="utf-8") as f:
        f.write(earlier.replace("@PROJECT_VERSION@-@CORVATEL_WEB_STAMP@", "earlier")
                .replace("@CORVATEL_WEB_FILES@", files))
    host = Host(root, {"Cache-Control": "max-age=600"})
    browser = Chromium(work)
    try:
        url = host.url + "corvatel/"
        browser.open(url)
        controlled(browser)
        shutil.copy(os.path.join(site, "service_worker.js"), folder)
        publish(folder, 2)  # dates it later than the earlier worker's
        browser.call("Page.reload", ignoreCache=False)
        browser.evaluate(READY, wait=True)
        first = shown_build(browser)
        # A browser checks the worker for a new one after a navigation, once the page has
        # been still a moment; the test asks at once.
        taken = browser.evaluate(r"""new Promise((done) => {
          const until = setTimeout(() => done(false), 30000);
          navigator.serviceWorker.addEventListener('controllerchange', () => {
            clearTimeout(until); done(true); });
          const check = () => navigator.serviceWorker.getRegistration().then((r) =>
            r.installing || r.waiting ? false : caches.keys()
              .then((names) => names.some((n) => n.startsWith('corvatel '))))
            .then((taken) => taken ? (clearTimeout(until), done(true)) : setTimeout(check, 100));
          navigator.serviceWorker.getRegistration().then((r) => r.update()).then(check); })""",
                                 wait=True)
        if not taken:
            fail("after 30 s the new worker has not taken over from the earlier one")
        browser.call("Page.reload", ignoreCache=False)
        browser.evaluate(READY, wait=True)
        if shown_build(browser) != ["2"] * 3:
            fail("the second load after a new build, over the earlier worker, showed builds %s"
                 % shown_build(browser))
    finally:
        browser.close()
        host.stop()
    print("over the earlier builds' worker, behind max-age=600: the first load after a new"
          " build showed builds %s, the one after it the new build" % "/".join(first))


def shared_origin(site, work):
    root = tempfile.mkdtemp(dir=work)
    copy_site(site, root, "corvatel")
    beta = copy_site(site, root, "corvatel-beta")
    os.makedirs(os.path.join(root, "other"))
    with open(os.path.join(root, "other", "index.html"), "w", encoding="utf-8") as f:
        f.write("<!DOCTYPE html><title>Another app</title>")
    for path in ("outside.txt", "corvatel/unlisted.txt"):
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write("first")
    host = Host(root)
    browser = Chromium(work)
    main, second = host.url + "corvatel/", host.url + "corvatel-beta/"
    try:
        browser.call("Page.navigate", url=host.url + "other/")
        browser.evaluate("new Promise((done) => document.readyState === 'complete' ? done()"
                         " : addEventListener('load', done))", wait=True)
        browser.evaluate("caches.open('another app').then((c) => c.put('/other/data',"
                         " new Response('kept')))", wait=True)
        ids = []
        for url in (main, second):
            browser.open(url)
            controlled(browser)
            settled_cache(browser, url, 1)
            ids.append(browser.call("Page.getAppId").get("appId"))
        if ids[0] == ids[1] or None in ids:
            fail("the two copies are one app to the browser: ids %r" % ids)

        # The page's own fetches of other files, past the browser's HTTP cache: answered by
        # the host each time, kept nowhere.
        browser.open(main)
        controlled(browser)
        fetch_all = ("Promise.all(['/outside.txt', 'unlisted.txt'].map((u) =>"
                     " fetch(u, {cache: 'no-store'}).then((r) => r.text())))")
        first = browser.evaluate(fetch_all, wait=True)
        for path in ("outside.txt", "corvatel/unlisted.txt"):
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write("second")
        second_time = browser.evaluate(fetch_all, wait=True)
        if first != ["first"] * 2 or second_time != ["second"] * 2:
            fail("fetches of files not the page's own were answered from a cache: %r, then %r"
                 % (first, second_time))
        kept = [url for _, urls in browser.evaluate(CACHES, wait=True) for url in urls
                if "outside" in url or "unlisted" in url]
        if kept:
            fail("a cache keeps files that are not the page's own: %r" % kept)

        # A new build of the second copy replaces its own cache and no other.
        publish(beta, 2)
        browser.open(second)
        if shown_build(browser) != ["2"] * 3:
            fail("the second copy shows build %s after its update" % shown_build(browser))
        settled_cache(browser, second, 2)
        names = [name for name, _ in browser.evaluate(CACHES, wait=True)]
        if len(own_caches(browser, main)) != 1:
            fail("the first copy's cache went when the second was updated: %r" % names)
        other = dict(browser.evaluate(CACHES, wait=True)).get("another app")
        if other != [host.url + "other/data"]:
            fail("another app's cache was touched: %r (caches %r)" % (other, names))

        host.stop()
        offline_works(browser, main, 1)
        offline_works(browser, second, 2)
        outside = browser.evaluate(fetch_all.replace("r.text()", "'answered'") +
                                   ".catch(() => 'failed')", wait=True)
        if outside != "failed":
            fail("offline, a fetch of files not the page's own was answered: %r" % outside)
    finally:
        browser.close()
        host.stop()
    print("two copies on one origin beside another app's cache: two apps (%s, %s); an update of"
          " one replaces its own cache alone; both work offline; the other app's cache is"
          " untouched; fetches outside the page's files are never cached" % tuple(ids))


def strict_csp(site, work):
    root = tempfile.mkdtemp(dir=work)
    copy_site(site, root, "corvatel")
    host = Host(root, ADVISED_HEADERS)
    browser = Chromium(work)
    try:
        url = host.url + "corvatel/"
        browser.open(url)
        controlled(browser)
        settled_cache(browser, url, 1)
        blocked = browser.evaluate("window.blocked")
        if blocked:
            fail("the Content-Security-Policy blocked %r" % blocked)
        manifest = browser.call("Page.getAppManifest")
        if manifest.get("errors") or not manifest.get("data"):
            fail("the manifest: %r" % manifest.get("errors"))
        errors = browser.call("Page.getInstallabilityErrors").get("installabilityErrors")
        if errors:
            fail("the page is not installable: %r" % errors)
        host.stop()
        offline_works(browser, url, 1)
        blocked = browser.evaluate("window.blocked")
        if blocked:
            fail("offline, the Content-Security-Policy blocked %r" % blocked)
    finally:
        browser.close()
        host.stop()
    print("strict Content-Security-Policy: nothing blocked, installable, controlled by its"
          " worker, offline too")


def quit_in_a_tab(site, work):
    host = Host(site)
    browser = Chromium(work)
    try:
        browser.open(host.url)
        browser.evaluate("document.getElementById('Command2').click()")
        state = browser.evaluate("[!!document.getElementById('Form1'),"
                                 " document.getElementById('ended').hidden,"
                                 " document.activeElement.id,"
                                 " document.getElementById('ended').innerText]")
        if state[:3] != [False, False, "again"]:
            fail("after Quit in a tab: window there %r, message hidden %r, focus on %r"
                 % tuple(state[:3]))
        # The page loads anew: asked before the new one is there, the old one would answer, or
        # go while it does.
        browser.events.clear()
        browser.key("Enter")
        browser.wait_for("Page.loadEventFired")
        browser.evaluate(READY, wait=True)
    finally:
        browser.close()
        host.stop()
    print("Quit in a tab: %r, the focus on its button; Enter starts the page again"
          % state[3].replace("\n", " "))


def quit_installed(site, work):
    """Quit in the window of an installed app closes that window. The browser's media query
    says that a window is one (display-mode: standalone); DevTools cannot make a tab one, so
    the page is told so through the query, in a window that a script may close."""
    host = Host(site)
    browser = Chromium(work)
    first = browser.socket
    try:
        request = urllib.request.Request("http://127.0.0.1:%d/json/new?%s" % (browser.port,
                                                                            host.url),
                                         method="PUT")
        window = json.load(urllib.request.urlopen(request))
        browser.attach(window["webSocketDebuggerUrl"])
        browser.evaluate(READY, wait=True)
        browser.evaluate("(() => { const query = window.matchMedia; window.matchMedia ="
                         " (q) => q === '(display-mode: standalone)' ? {matches: true}"
                         " : query.call(window, q); })()")
        browser.call("Runtime.evaluate", expression="document.getElementById('Command2')"
                     ".click()")
        reason = None
        while reason is None:
            try:
                message = json.loads(browser.socket.recv())
            except websocket.WebSocketConnectionClosedException:
                reason = "closed"
                break
            except websocket.WebSocketTimeoutException:
                reason = "still open after a minute"
                break
            if message.get("method") == "Inspector.detached":
                reason = message["params"]["reason"]
        if reason not in ("target_closed", "closed"):
            fail("Quit in an installed app's window left it open (%s)" % reason)
    finally:
        browser.socket.close()
        browser.socket = first
        browser.close()
        host.stop()
    print("Quit in an installed app's window: the window closes (%s)" % reason)


def main():
    site = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="corvatel-host-")
    try:
        max_age_update(site, work)
        from_earlier_worker(site, work)
        shared_origin(site, work)
        strict_csp(site, work)
        quit_in_a_tab(site, work)
        quit_installed(site, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
