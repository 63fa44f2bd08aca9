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

# How many times one scenario may lose its browser before the loss is the scenario's failure.
RESTARTS = 2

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
        if what == "focus":
            self.browser.wait_for_opening()
        return "1" if self.read(name, what) else "0"

    def quit(self):
        return "0" if self.browser.run("return document.getElementById('ended').hidden") else "1"

    def restart(self):
        self.browser.discard()
        self.browser = Browser(self.engine)

    def close(self):
        self.browser.close()
        self.server.stop()


class Session:
    """The requests since the scenario's start, kept so that a browser which dies under the page
    (as WebKitGTK's now and then does, see browser.again_if_lost) can be started anew and brought
    to the same place by playing them again. The game is deterministic, its draws come with the
    requests, and the page keeps nothing between loads: the replay must answer every request as
    the lost browser did, or the scenario fails."""

    def __init__(self, driver):
        self.driver = driver
        self.played = []
        self.restarts = 0

    def answer(self, verb, words):
        if verb not in VERBS:
            raise ValueError(f"no such request: {verb}")
        if verb == "start":
            self.played, self.restarts = [], 0
        while True:
            try:
                answer = getattr(self.driver, verb)(*words)
                break
            except Exception as error:  # noqa: BLE001 - whatever the engine's driver raises
                if self.restarts == RESTARTS or not self.driver.browser.lost():
                    raise
                self.restarts += 1
                self.replay(f"{verb} {' '.join(words)}", error)
        self.played.append((verb, words, answer))
        return answer

    def replay(self, request, error):
        print(f"page_driver: the browser was lost at '{request}' ({' '.join(str(error).split())[:200]});"
              f" starting it anew and playing the scenario's {len(self.played)} requests again",
              file=sys.stderr, flush=True)
        self.driver.restart()
        for verb, words, answer in self.played:
            again = getattr(self.driver, verb)(*words)
            if again != answer:
                raise RuntimeError(f"played again after the browser was lost, '{verb} {' '.join(words)}'"
                                   f" answered {again!r}, not {answer!r}")


def main():
    engine = engine_of(sys.argv)
    driver = PageDriver(sys.argv[1], engine)
    session = Session(driver)
    try:
        for line in sys.stdin:
            verb, *words = line.split()
            try:
                answer = session.answer(verb, words)
            except Exception as error:  # every failure goes back to the runner, on one line
                print("error " + " ".join(str(error).split())[:300], flush=True)
                continue
            print("ok" if not answer else "ok " + answer, flush=True)
    finally:
        driver.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
