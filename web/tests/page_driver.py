#!/usr/bin/python3
"""page_driver.py SITE: plays the scenario runner's requests in the web page, in headless Chromium.

Started by `dolmix-scenario --driver`, it reads one request a line on its standard input and
answers each on its standard output (the protocol is in testing/scenario/driver_backend.h). Clicks
are real mouse presses at the centre of a control's place; keys are real key presses; every
answer is read from what the page shows.
"""

import sys

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from browser import CENTRE_OF, Browser, PageServer

VERBS = {"start", "click", "key", "text", "colour", "flag", "says", "quit"}
# The keys by the names scenario files use; a "Shift+" name is the key with Shift held down.
KEYS = {"Escape": Keys.ESCAPE, "Tab": Keys.TAB, "F6": Keys.F6, "Left": Keys.LEFT, "Right": Keys.RIGHT,
        "Up": Keys.UP, "Down": Keys.DOWN, "Home": Keys.HOME, "End": Keys.END, "space": Keys.SPACE,
        "Enter": Keys.ENTER}

READ = {
    "text": "const e = arguments[0]; return e.tagName === 'INPUT' ? e.value : e.textContent;",
    "fore": "return getComputedStyle(arguments[0]).color;",
    "back": "return getComputedStyle(arguments[0]).backgroundColor;",
    "visible": "return getComputedStyle(arguments[0]).display !== 'none';",
    "enabled": """const e = arguments[0];
        const form = e.tagName === 'LABEL' ? e.firstElementChild : e;
        return !form.disabled && e.getAttribute('aria-disabled') !== 'true';""",
    "selected": "const e = arguments[0]; return e.tagName === 'LABEL' && e.firstElementChild.checked;",
    "focus": "const a = document.activeElement; return a !== null && a.closest('[data-i]') === arguments[0];",
}


class PageDriver:
    def __init__(self, site):
        self.server = PageServer(site).start()
        self.browser = Browser()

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
        shifted = key.startswith("Shift+")
        press = KEYS[key.removeprefix("Shift+")]

        def type_key():
            actions = ActionChains(self.browser.driver)
            if shifted:
                actions.key_down(Keys.SHIFT).send_keys(press).key_up(Keys.SHIFT)
            else:
                actions.send_keys(press)
            actions.perform()
        return self.act(type_key, draws)

    def says(self, name):
        """The name Chromium gives the control to assistive technology."""
        return self.browser.element(name).accessible_name

    def read(self, name, what):
        return self.browser.run(READ[what], self.browser.element(name))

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
    driver = PageDriver(sys.argv[1])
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
