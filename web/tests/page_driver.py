#!/usr/bin/python3
"""page_driver.py SITE [--engine=chromium|firefox|webkit]: plays the scenario runner's requests in
the web page, in a browser of that engine (Chromium by default).

Started by `dolmix-scenario --driver`, it reads one request a line on its standard input and
answers each on its standard output (the protocol is in testing/scenario/driver_backend.h). Clicks
are real mouse presses at the centre of a control's place; keys are real key presses; every
answer is read from what the page shows.
"""

import sys

from browser import CENTRE_OF, Browser, PageServer, engine_of

VERBS = {"start", "click", "key", "text", "colour", "flag", "says", "quit"}

READ = {
    "text": "return e.tagName === 'INPUT' ? e.value : e.textContent;",
    "fore": "return getComputedStyle(e).color;",
    "back": "return getComputedStyle(e).backgroundColor;",
    "visible": "return getComputedStyle(e).display !== 'none';",
    "enabled": """const form = e.tagName === 'LABEL' ? e.firstElementChild : e;
        return !form.disabled && e.getAttribute('aria-disabled') !== 'true';""",
    "selected": "return e.tagName === 'LABEL' && e.firstElementChild.checked;",
    "focus": "const a = document.activeElement; return a !== null && a.closest('[data-i]') === e;",
}


class PageDriver:
    def __init__(self, site, engine):
        self.server = PageServer(site).start()
        self.engine = engine
        self.browser = Browser(engine)

    def start(self):
        try:
            self.browser.open(self.server.url)
        except Exception as error:  # noqa: BLE001 - whatever the engine's driver raises
            # WebKitGTK's web process now and then crashes on a busy machine, and its session
            # with it: the next scenario gets a browser of its own, and the crash is told.
            print(f"page_driver: the browser failed ({' '.join(str(error).split())[:200]}); starting it anew",
                  file=sys.stderr, flush=True)
            try:
                self.browser.close()
            except Exception:  # noqa: BLE001 - a crashed session may refuse to end; its processes end all the same
                pass
            self.browser = Browser(self.engine)
            self.browser.open(self.server.url)
        self.browser.run("window.dolmixPage.feed([])")

    def act(self, deliver, draws):
        self.browser.run("window.dolmixPage.feed(arguments[0])", [float(d) for d in draws])
        deliver()
        left = self.browser.run("return window.dolmixPage.leftover()")
        return " ".join(["1" if left["exhausted"] else "0"] + [repr(float(r)) for r in left["draws"]])

    def click(self, name, *draws):
        def press():
            point = self.browser.run(CENTRE_OF, name)
            if point is not None:
                self.browser.click_at(*point)
        return self.act(press, draws)

    def key(self, key, *draws):
        return self.act(lambda: self.browser.press(key), draws)

    def says(self, name):
        """The name the browser gives the control to assistive technology."""
        return self.browser.says(name)

    def read(self, name, what):
        return self.browser.run("const e = document.getElementById(arguments[0]);\n" + READ[what], name)

    def text(self, name):
        return self.read(name, "text")

    def colour(self, name, which):
        rgb = self.read(name, which)  # "rgb(r, g, b)"
        return rgb[rgb.index("(") + 1 : rgb.index(")")].replace(" ", "")

    def flag(self, name, what):
        return "1" if self.read(name, what) else "0"

    def quit(self):
        return "0" if self.browser.run("return document.getElementById('ended').hidden") else "1"

    def close(self):
        self.browser.close()
        self.server.stop()


def main():
    engine = engine_of(sys.argv)
    driver = PageDriver(sys.argv[1], engine)
    try:
        for line in sys.stdin:
            verb, *words = line.split()
            try:
                if verb not in VERBS:
                    raise ValueError(f"no such request: {verb}")
                answer = getattr(driver, verb)(*words)
            except Exception as error:  # every failure goes back to the runner, on one line
                print("error " + " ".join(str(error).split())[:300], flush=True)
                continue
            print("ok" if not answer else "ok " + answer, flush=True)
    finally:
        driver.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
