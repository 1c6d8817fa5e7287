# SPDX-FileCopyrightText: 2026 Corvatel developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A static web host of a test's own on 127.0.0.1: a folder, served with the headers the test
chooses (a host's caching headers, a Content-Security-Policy), stopped as a host that is down
and started again on the same port."""

import functools
import http.server
import threading


# The headers the README asks a host to send with every file of the page.
STRICT_CSP = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
              "img-src 'self'; font-src 'self'; connect-src 'self'; manifest-src 'self'; "
              "worker-src 'self'; object-src 'none'; base-uri 'none'; frame-ancestors 'none'")
ADVISED_HEADERS = {"Content-Security-Policy": STRICT_CSP, "Cache-Control": "no-cache"}


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


class Host:
    """Serves ROOT; HEADERS (name to value) go with every answer."""

    def __init__(self, root, headers=None):
        self.root = root
        self.headers = dict(headers or {})
        self.port = 0
        self.server = None
        self.start()

    @property
    def url(self):
        return "http://127.0.0.1:%d/" % self.port

    def start(self):
        host = self

        class Handler(Quiet):
            def end_headers(self):
                for name, value in host.headers.items():
                    self.send_header(name, value)
                super().end_headers()

        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", self.port), functools.partial(Handler, directory=self.root))
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        if self.server is not None:
            self.server.shutdown()
            self.server.server_close()
            self.server = None
