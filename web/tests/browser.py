"""Debian's Chromium under WebDriver, headless, with a fresh profile: what the page tests drive."""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.actions import interaction  # noqa: E402
from selenium.webdriver.common.actions.action_builder import ActionBuilder  # noqa: E402
from selenium.webdriver.common.actions.pointer_input import PointerInput  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

from serve import PageServer  # noqa: E402,F401

# Without the background-networking flags Chromium dials out at start, which a closed network
# refuses; as root it needs --no-sandbox.
FLAGS = [
    "--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-dev-shm-usage", "--hide-scrollbars", "--force-color-profile=srgb",
]


class Browser:
    def __init__(self, width=400, height=560, scale=1, mobile=False):
        self.profile = tempfile.mkdtemp(prefix="dolmix-chromium-")
        options = webdriver.ChromeOptions()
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
            self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": scale, "mobile": False})

    def open(self, url, ready=True):
        self.driver.get(url)
        if ready:
            self.wait_until("return window.dolmixPage && window.dolmixPage.ready()")

    def wait_until(self, script, seconds=20):
        WebDriverWait(self.driver, seconds, poll_frequency=0.02).until(lambda d: d.execute_script(script))

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def click_at(self, x, y):
        """A real press and release of the mouse at a point of the viewport, in CSS pixels."""
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(int(x), int(y)).click()
        actions.perform()

    def tap_at(self, x, y):
        """A real touch of one finger at a point of the viewport."""
        actions = ActionBuilder(self.driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
        actions.pointer_action.move_to_location(int(x), int(y)).pointer_down().pointer_up()
        actions.perform()

    def errors(self):
        """The console's errors since last asked: a refused load or script shows here."""
        return [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def element(self, name):
        return self.driver.find_element(By.ID, name)

    def close(self):
        if self.driver is None:
            return
        try:
            self.driver.quit()
        finally:
            self.driver = None
            shutil.rmtree(self.profile, ignore_errors=True)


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
