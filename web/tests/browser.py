"""The browsers the page tests drive, each from Debian's packages with a fresh profile: Chromium
(chromedriver) and WebKitGTK (WebKitWebDriver, on an X server of its own) through WebDriver, Firefox
ESR through WebDriver BiDi (bidi.py). One way in for the tests, whatever the engine."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.actions import interaction  # noqa: E402
from selenium.webdriver.common.actions.action_builder import ActionBuilder  # noqa: E402
from selenium.webdriver.common.actions.pointer_input import PointerInput  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.webkitgtk.options import Options as WebKitOptions  # noqa: E402

import bidi  # noqa: E402
from serve import PageServer  # noqa: E402,F401

ENGINES = ["chromium", "firefox", "webkit"]

# Without the background-networking flags Chromium dials out at start, which a closed network
# refuses; as root it needs --no-sandbox.
FLAGS = [
    "--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-dev-shm-usage", "--hide-scrollbars", "--force-color-profile=srgb",
]
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

# The keys by the names scenario files use; a "Shift+" name is the key with Shift held down.
KEYS = {"Escape": Keys.ESCAPE, "Tab": Keys.TAB, "F6": Keys.F6, "Left": Keys.LEFT, "Right": Keys.RIGHT,
        "Up": Keys.UP, "Down": Keys.DOWN, "Home": Keys.HOME, "End": Keys.END, "space": Keys.SPACE,
        "Enter": Keys.ENTER}


def engine_of(argv):
    """The engine named by a test's --engine=NAME argument, which it takes out of argv; Chromium by default."""
    for argument in list(argv):
        if argument.startswith("--engine="):
            argv.remove(argument)
            engine = argument.removeprefix("--engine=")
            if engine not in ENGINES:
                sys.exit(f"no such engine {engine}: {', '.join(ENGINES)}")
            return engine
    return "chromium"


def Browser(engine="chromium", **options):  # noqa: N802 - a class by what it makes
    return {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}[engine](**options)


def again_if_lost(engine, attempt, what):
    """attempt(open_browser), where open_browser(**options) opens a browser of the engine that is
    closed afterwards. WebKitGTK's web process now and then crashes under the tests (its compositor,
    in Mesa's software rasteriser on Xvfb), and its session with it: when the attempt fails in any
    way but an assertion while one of its browsers is gone, the loss is told and the attempt made
    once more, from the start, in new browsers."""
    for last in (False, True):
        browsers = []

        def open_browser(**options):
            browsers.append(Browser(engine, **options))
            return browsers[-1]

        try:
            return attempt(open_browser)
        except AssertionError:
            raise
        except Exception as error:
            if last or not any(browser.lost() for browser in browsers):
                raise
            print(f"{what}: the browser was lost ({' '.join(str(error).split())[:200]}); once more from the start",
                  file=sys.stderr, flush=True)
        finally:
            for browser in browsers:
                browser.discard()


class Common:
    engine = None

    def wait_until(self, script, seconds=20):
        deadline = time.monotonic() + seconds
        while not self.run(script):
            if time.monotonic() > deadline:
                raise TimeoutError(f"{self.engine}: waited {seconds} s for: {script}")
            time.sleep(0.02)

    def open(self, url, ready=True):
        self.navigate(url, ready)
        if ready:
            self.wait_until("return window.dolmixPage && window.dolmixPage.ready()")

    def attribute(self, element_id, name):
        return self.run("return document.getElementById(arguments[0]).getAttribute(arguments[1])", element_id, name)

    def wait_for_opening(self):
        """Just after the load Heitä gives the focus to the page for a moment, to be heard taking it
        back: what reads the focus waits until it has."""
        self.wait_until("return window.dolmixPage.opened()")

    def lost(self):
        """Whether the browser is gone: a page that answers the simplest script is still there."""
        try:
            return self.run("return 1") != 1
        except Exception:  # noqa: BLE001 - a lost session fails in whatever way its driver chooses
            return True

    def discard(self):
        """Closes a browser that may have been lost."""
        try:
            self.close()
        except Exception:  # noqa: BLE001 - a lost session may refuse to end; its processes end all the same
            pass


class WebDriverBrowser(Common):
    """Chromium and WebKitGTK, both through a WebDriver server Debian packages."""

    driver = None

    def navigate(self, url, ready):
        self.driver.get(url)

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def close(self):
        if self.driver is None:
            return
        try:
            self.driver.quit()
        finally:
            self.driver = None
            self.left_behind()

    def left_behind(self):
        """What the browser's run leaves to clean up once its driver has gone."""

    def click_at(self, x, y, clicks=1):
        """A real press and release of the mouse at a point of the viewport, in CSS pixels."""
        # Straight there: selenium would otherwise spend a quarter of a second on the way.
        actions = ActionBuilder(self.driver, duration=0)
        pointer = actions.pointer_action.move_to_location(int(x), int(y))
        for _ in range(clicks):
            pointer.click()
        actions.perform()

    def tap_at(self, x, y):
        """A real touch of one finger at a point of the viewport."""
        actions = ActionBuilder(self.driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"), duration=0)
        actions.pointer_action.move_to_location(int(x), int(y)).pointer_down().pointer_up()
        actions.perform()

    def press(self, *names):
        """Real key presses, one after another, by the names scenario files use."""
        for name in names:
            actions = ActionChains(self.driver)
            key = KEYS[name.removeprefix("Shift+")]
            if name.startswith("Shift+"):
                actions.key_down(Keys.SHIFT).send_keys(key).key_up(Keys.SHIFT)
            else:
                actions.send_keys(key)
            actions.perform()

    def says(self, element_id):
        """The name the engine gives the element to assistive technology."""
        return self.driver.find_element(By.ID, element_id).accessible_name

    def screenshot(self):
        return self.driver.get_screenshot_as_png()


class Chromium(WebDriverBrowser):
    engine = "chromium"

    def __init__(self, width=400, height=560, scale=1, mobile=False, wait_for_load=True):
        self.profile = tempfile.mkdtemp(prefix="dolmix-chromium-")
        options = webdriver.ChromeOptions()
        # Without waiting for the load, a test can act on a page whose script has not come yet.
        options.page_load_strategy = "normal" if wait_for_load else "none"
        options.binary_location = "/usr/bin/chromium"
        for flag in FLAGS:
            options.add_argument(flag)
        options.add_argument(f"--user-data-dir={self.profile}")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        if mobile:
            options.add_experimental_option("mobileEmulation", {
                "deviceMetrics": {"width": width, "height": height, "pixelRatio": scale, "mobile": True, "touch": True}})
        else:
            options.add_argument(f"--window-size={width},{height}")
            options.add_argument(f"--force-device-scale-factor={scale}")
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_page_load_timeout(30)
        if not mobile:
            # The window size includes no frame in headless mode; the viewport is what we asked for.
            self.cdp("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": scale, "mobile": False})

    def cdp(self, command, params):
        """Chromium's own debugging protocol, for what WebDriver cannot ask."""
        return self.driver.execute_cdp_cmd(command, params)

    def errors(self):
        """The console's errors since last asked: a refused load or script shows here."""
        return [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def left_behind(self):
        shutil.rmtree(self.profile, ignore_errors=True)


class WebKit(WebDriverBrowser):
    """GNOME Web's engine in its MiniBrowser, which needs a display: an Xvfb of its own."""

    engine = "webkit"

    def __init__(self, width=400, height=560, scale=1, wait_for_load=True):
        if scale != 1:
            raise ValueError("the WebKitGTK tests run at one device pixel per pixel")
        # Xvfb picks a free display itself and writes its number to us: no clash with other runs.
        read, write = os.pipe()
        self.display = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                        pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as numbers:
            number = numbers.readline().strip()
        try:
            options = WebKitOptions()
            options.binary_location = MINIBROWSER
            options.add_argument("--automation")
            options.page_load_strategy = "normal" if wait_for_load else "none"
            os.environ["DISPLAY"] = ":" + number
            self.driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options)
            self.driver.set_page_load_timeout(30)
            self.driver.set_window_rect(width=width, height=height)
            # With no window manager nothing gives the window the focus, and a page whose window
            # lacks it shows no focused control: as a person's browser window has it, it is given.
            subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--class", "MiniBrowser", "windowfocus", "--sync"],
                           check=True, timeout=30, stdout=subprocess.DEVNULL)
        except BaseException:
            self.display.terminate()
            self.display.wait()
            raise

    def errors(self):
        return None  # WebKitWebDriver keeps no console log

    def left_behind(self):
        self.display.terminate()
        self.display.wait()


class Firefox(Common):
    engine = "firefox"

    def __init__(self, width=400, height=560, scale=1, wait_for_load=True):
        self.browser = bidi.Firefox(width, height, scale)
        self.wait_for_load = wait_for_load

    def navigate(self, url, ready):
        self.browser.navigate(url, "complete" if self.wait_for_load else "none")

    def run(self, script, *args):
        return self.browser.call(script, *args)

    def click_at(self, x, y, clicks=1):
        steps = [{"type": "pointerMove", "x": int(x), "y": int(y), "origin": "viewport"}]
        steps += [{"type": kind, "button": 0} for _ in range(clicks) for kind in ("pointerDown", "pointerUp")]
        self.browser.actions([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": steps}])

    def tap_at(self, x, y):
        steps = [{"type": "pointerMove", "x": int(x), "y": int(y), "origin": "viewport"},
                 {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]
        self.browser.actions([{"type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"}, "actions": steps}])

    def press(self, *names):
        steps = []
        for name in names:
            key = KEYS[name.removeprefix("Shift+")]
            shifted = name.startswith("Shift+")
            steps += [{"type": "keyDown", "value": Keys.SHIFT}] if shifted else []
            steps += [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]
            steps += [{"type": "keyUp", "value": Keys.SHIFT}] if shifted else []
        self.browser.actions([{"type": "key", "id": "keyboard", "actions": steps}])

    def says(self, element_id):
        """BiDi asks no engine for an element's name, but finds elements by it: the name the page
        gives is answered only where Firefox's accessibility tree confirms it."""
        name = self.run("""const e = document.getElementById(arguments[0]);
            const by = e.getAttribute('aria-labelledby');
            const label = by && document.getElementById(by);
            return e.getAttribute('aria-label') ?? (label ? label.value ?? label.textContent : e.textContent.trim());""",
                        element_id)
        return name if self.browser.named(element_id, name) else f"(not so named by Firefox: {name})"

    def screenshot(self):
        return self.browser.screenshot()

    def errors(self):
        return self.browser.take_errors()

    def close(self):
        if self.browser is not None:
            try:
                self.browser.close()
            finally:
                self.browser = None


# Where a person aims at a control: the middle of its place in the design, as board.css gives it,
# in viewport pixels; None where that point lies outside the board.
CENTRE_OF = """
const board = document.getElementById('board');
const style = getComputedStyle(document.getElementById(arguments[0]));
const x = parseFloat(style.left) + Math.floor(parseFloat(style.width) / 2);
const y = parseFloat(style.top) + Math.floor(parseFloat(style.height) / 2);
if (x >= board.offsetWidth || y >= board.offsetHeight) return null;
const box = board.getBoundingClientRect();
const scale = box.width / board.offsetWidth;
return [box.left + (x + 0.5) * scale, box.top + (y + 0.5) * scale];
"""
