#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1: for tools/play --web, the tests and the benchmark."""

import argparse
import functools
import http.server
import sys
import threading
import time

TYPES = {
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".js": "text/javascript",
    ".woff2": "font/woff2",
}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    # Keeps connections open between requests, as every real host does.
    protocol_version = "HTTP/1.1"
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        # The page's policy travels as a header too, the form hosts are asked to use.
        if self.server.policy:
            self.send_header("Content-Security-Policy", self.server.policy)
        # Isolated from other origins, the page also gets a finer clock for its own timings.
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def do_GET(self):
        name = self.path.split("?")[0].lstrip("/")
        if name in self.server.missing:
            self.send_error(404)
            return
        time.sleep(self.server.delays.get(name, 0))
        super().do_GET()

    def log_request(self, code="-", size="-"):
        self.server.requests.append((self.path.split("?")[0].lstrip("/") or "index.html", int(code)))

    def log_message(self, *args):
        pass


class PageServer(http.server.ThreadingHTTPServer):
    """A server whose files can be made to go missing or come late, to test how the page copes."""

    daemon_threads = True

    def __init__(self, site, port=0):
        super().__init__(("127.0.0.1", port), functools.partial(PageHandler, directory=site))
        self.directory = site
        self.missing = set()
        self.delays = {}
        self.requests = []  # (file, status) as they came, for the benchmark
        self.policy = policy_of(site)
        self.thread = None

    def handle_error(self, request, client_address):
        # A browser that stops reading (a reload, a closed tab) is no fault of the server.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)

    @property
    def url(self):
        return f"http://127.0.0.1:{self.server_address[1]}/"

    def start(self):
        self.thread = threading.Thread(target=self.serve_forever, daemon=True)
        self.thread.start()
        return self

    def stop(self):
        if self.thread is not None:
            self.shutdown()
            self.server_close()
            self.thread = None


def policy_of(site):
    """The Content-Security-Policy the page itself declares, if it does."""
    marker = 'http-equiv="Content-Security-Policy" content="'
    with open(f"{site}/index.html", encoding="utf-8") as page:
        text = page.read()
    if marker not in text:
        return None
    start = text.index(marker) + len(marker)
    return text[start : text.index('"', start)]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("site", help="the folder of the built page")
    parser.add_argument("--port", type=int, default=8327)
    args = parser.parse_args()
    server = PageServer(args.site, args.port)
    print(f"Dolmix is served at {server.url} (Ctrl+C stops it)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
