#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1: for tools/play --web, the tests and the benchmark."""

import argparse
import email.utils
import functools
import hashlib
import http.server
import os
import re
import sys
import threading
import time

TYPES = {
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".js": "text/javascript",
    ".woff2": "font/woff2",
    ".webp": "image/webp",
}

# The build names a file by its content (page.0123456789.js); such a file never changes.
CONTENT_NAME = re.compile(r"^(.*)\.[0-9a-f]{10}(\.[^.]+)$")
# The precompressed copies the build writes beside a file, in the order they are preferred.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


def plain_name(name):
    """A file's name without its content hash: what the tests and the benchmark call it."""
    match = CONTENT_NAME.match(name)
    return match.group(1) + match.group(2) if match else name


def accepted(header):
    """The encodings an Accept-Encoding header allows, q=0 excluded."""
    allowed = set()
    for part in (header or "").split(","):
        token, _, parameters = part.strip().partition(";")
        quality = parameters.strip().removeprefix("q=")
        if token and not (parameters and quality.replace(".", "").strip("0") == ""):
            allowed.add(token.strip().lower())
    return allowed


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
        super().end_headers()

    def do_GET(self):
        name = self.path.split("?")[0].lstrip("/") or "index.html"
        if plain_name(name) in self.server.missing:
            self.send_error(404)
            return
        time.sleep(self.server.delays.get(plain_name(name), 0))
        super().do_GET()

    def send_head(self):
        """As a static host does: a precompressed copy where the browser takes one, a content
        name kept for a year, every other file revalidated by its ETag."""
        name = self.path.split("?")[0].split("#")[0].lstrip("/") or "index.html"
        path = os.path.join(self.directory, *[part for part in name.split("/") if part not in ("", ".", "..")])
        if not os.path.isfile(path) or name.endswith((".gz", ".br")):
            self.send_error(404)
            return None
        variants = [(coding, path + ext) for coding, ext in ENCODINGS if os.path.isfile(path + ext)]
        allowed = accepted(self.headers.get("Accept-Encoding"))
        coding, chosen = next(((c, p) for c, p in variants if c in allowed), (None, path))
        with open(chosen, "rb") as file:
            body = file.read()
        tag = '"' + hashlib.sha256(body).hexdigest()[:16] + '"'
        cache = "public, max-age=31536000, immutable" if CONTENT_NAME.match(os.path.basename(name)) else "no-cache"
        matching = self.headers.get("If-None-Match")
        status = 304 if matching and tag in [t.strip() for t in matching.split(",")] else 200
        self.send_response(status)
        self.send_header("Content-Type", self.guess_type(path))
        if variants:
            self.send_header("Vary", "Accept-Encoding")
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Cache-Control", cache)
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", email.utils.formatdate(os.path.getmtime(path), usegmt=True))
        if status == 200:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.server.sent.append((plain_name(name), status, len(body) if status == 200 else 0))
        return _Body(body if status == 200 else b"")

    def log_request(self, code="-", size="-"):
        self.server.requests.append((self.path.split("?")[0].lstrip("/") or "index.html", int(code)))

    def log_message(self, *args):
        pass


class _Body:
    """What send_head hands to do_GET to copy out; do_HEAD only closes it."""

    def __init__(self, data):
        self.data = data

    def read(self, *args):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


class PageServer(http.server.ThreadingHTTPServer):
    """A server whose files can be made to go missing or come late, to test how the page copes."""

    daemon_threads = True

    def __init__(self, site, port=0):
        super().__init__(("127.0.0.1", port), functools.partial(PageHandler, directory=site))
        self.directory = site
        self.missing = set()
        self.delays = {}
        self.requests = []  # (file, status) as they came
        self.sent = []  # (file without its content hash, status, bytes of the body sent), for the benchmark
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
