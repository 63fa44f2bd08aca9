"""Firefox ESR driven through WebDriver BiDi, which it speaks itself: a few commands over one
WebSocket, with no driver program between (Debian packages none for Firefox) and nothing from npm."""

import base64
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time

import websocket

# A fresh profile that dials out nowhere: no updates, studies, telemetry, captive-portal or
# safe-browsing look-ups, which a closed network would make wait or log errors.
PREFERENCES = {
    "app.update.disabledForTesting": True, "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore", "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.enabled": False, "app.normandy.enabled": False, "extensions.update.enabled": False,
    "network.captive-portal-service.enabled": False, "network.connectivity-service.enabled": False,
    "browser.safebrowsing.malware.enabled": False, "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False, "services.settings.server": "http://127.0.0.1:9/",
    "browser.newtabpage.enabled": False, "browser.aboutwelcome.enabled": False,
    "media.autoplay.default": 0, "dom.disable_open_during_load": False,
}


class BidiError(Exception):
    pass


def to_python(value):
    """A BiDi remote value as plain Python: nodes and functions come as None."""
    kind = value.get("type")
    if kind in ("undefined", "null"):
        return None
    if kind in ("string", "boolean"):
        return value["value"]
    if kind == "number":
        number = value["value"]
        return float("nan") if isinstance(number, str) else number
    if kind in ("array", "set"):
        return [to_python(item) for item in value.get("value", [])]
    if kind == "object":
        return {key if isinstance(key, str) else to_python(key): to_python(item) for key, item in value.get("value", [])}
    return None


def argument(value):
    """A Python value as a BiDi local value."""
    if value is None:
        return {"type": "null"}
    if isinstance(value, bool):
        return {"type": "boolean", "value": value}
    if isinstance(value, (int, float)):
        return {"type": "number", "value": value}
    if isinstance(value, str):
        return {"type": "string", "value": value}
    if isinstance(value, (list, tuple)):
        return {"type": "array", "value": [argument(item) for item in value]}
    raise TypeError(f"cannot pass {value!r} to the page")


class Firefox:
    """One headless Firefox ESR with a profile of its own and one tab."""

    def __init__(self, width, height, scale):
        self.profile = tempfile.mkdtemp(prefix="dolmix-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as file:
            for name, value in PREFERENCES.items():
                file.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.process = subprocess.Popen(
            ["firefox-esr", "--headless", "--no-remote", "--profile", self.profile, "--remote-debugging-port=0",
             "about:blank"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.socket = None
        self.events = []
        self.next_id = 0
        try:
            # A request with an Origin is refused, as from a web page.
            self.socket = websocket.create_connection(self._address() + "/session", timeout=60, suppress_origin=True)
            self.command("session.new", {"capabilities": {"alwaysMatch": {"acceptInsecureCerts": True}}})
            self.command("session.subscribe", {"events": ["log.entryAdded"]})
            # The window Firefox starts with never has the focus, nor its document: Enter or Space
            # on a button there presses nothing. One opened through BiDi has it.
            self.context = self.command("browsingContext.create", {"type": "window"})["context"]
            self.command("browsingContext.setViewport", {"context": self.context, "viewport": {"width": width, "height": height},
                                                         "devicePixelRatio": scale})
        except BaseException:
            self.close()
            raise

    def _address(self):
        # Firefox tells on its standard error where it listens, with the port it picked.
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            line = self.process.stderr.readline()
            if not line and self.process.poll() is not None:
                break
            found = re.search(r"WebDriver BiDi listening on (ws://\S+)", line)
            if found:
                # What it says later is read and dropped: a full pipe would stop Firefox.
                threading.Thread(target=self.process.stderr.read, daemon=True).start()
                return found.group(1)
        raise BidiError("Firefox did not start its WebDriver BiDi server")

    def command(self, method, params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("type") == "event":
                self.events.append(message)
            elif message.get("id") == self.next_id:
                if message.get("type") == "error":
                    raise BidiError(f"{method}: {message.get('error')}: {message.get('message')}")
                return message["result"]

    def navigate(self, url, wait="complete"):
        self.command("browsingContext.navigate", {"context": self.context, "url": url, "wait": wait})

    def call(self, body, *args):
        """Runs body as a function's with these arguments, awaiting a promise it returns."""
        result = self.command("script.callFunction", {
            "functionDeclaration": f"function() {{ {body}\n}}", "arguments": [argument(a) for a in args],
            "target": {"context": self.context}, "awaitPromise": True,
            "serializationOptions": {"maxObjectDepth": 8}})
        if result["type"] == "exception":
            raise BidiError(result["exceptionDetails"]["text"])
        return to_python(result["result"])

    def element(self, element_id):
        """A shared reference to the element of this id, for commands that take one."""
        result = self.command("script.evaluate", {
            "expression": f"document.getElementById({json.dumps(element_id)})", "target": {"context": self.context},
            "awaitPromise": False})
        if result["result"].get("type") != "node":
            raise BidiError(f"no element {element_id}")
        return {"sharedId": result["result"]["sharedId"]}

    def named(self, element_id, name):
        """Whether Firefox's accessibility tree gives the element this name."""
        found = self.command("browsingContext.locateNodes", {
            "context": self.context, "locator": {"type": "accessibility", "value": {"name": name}}})
        target = self.element(element_id)["sharedId"]
        return any(node.get("sharedId") == target for node in found["nodes"])

    def actions(self, sources):
        self.command("input.performActions", {"context": self.context, "actions": sources})
        self.command("input.releaseActions", {"context": self.context})

    def screenshot(self):
        return base64.b64decode(self.command("browsingContext.captureScreenshot", {"context": self.context})["data"])

    def take_errors(self):
        errors = [event["params"].get("text", "") for event in self.events
                  if event.get("method") == "log.entryAdded" and event["params"].get("level") == "error"]
        self.events = []
        return errors

    def close(self):
        try:
            if self.socket is not None:
                try:
                    self.command("browser.close", {})
                except (BidiError, OSError, websocket.WebSocketException):
                    pass
                self.socket.close()
        finally:
            self.socket = None
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)
