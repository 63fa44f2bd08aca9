"""What the screen-reader tests share: the accessibility bus, the game started on it, and a client's
view of the game through AT-SPI alone (pyatspi), by the controls' Finnish names.

A control's name is its fixed Finnish name, then ", " and what it shows: "Noppa 1, 5",
"Hätävara, pelaaja 1, vuorossa, ehdotus 17", "Summa, pelaaja 1, 143". Nothing here knows how the
window is built: only what AT-SPI gives, so the tests pass unchanged on any view of the board.

pyatspi delivers events, and learns of new applications, only while the GLib main context runs:
every wait here runs it.
"""

import os
import signal
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

# The events a change of what a control says must reach AT-SPI as: the Qt bridge sends a name or
# a description change as a property change, and a scored cell as a change of its checked state.
NAME_EVENT = "object:property-change:accessible-name"
DESCRIPTION_EVENT = "object:property-change:accessible-description"
CHECKED_EVENT = "object:state-changed:checked"


class Failure(Exception):
    pass


def pump(seconds=0.0):
    """Runs the GLib main context for this long, at least once."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_until(condition, timeout, what):
    end = time.monotonic() + timeout
    while True:
        pump()
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("timed out after %g s waiting for %s" % (timeout, what))
        time.sleep(0.05)


class Processes:
    """Processes this test started, each ended by its own id, the last started first."""

    def __init__(self):
        self._started = []

    def start(self, name, argv, log_path, env=None):
        log = open(log_path, "wb")
        process = subprocess.Popen(argv, stdout=log, stderr=subprocess.STDOUT, env=env, stdin=subprocess.DEVNULL)
        self._started.append((name, process, log))
        return process

    def stop(self, process, timeout=10):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def stop_all(self):
        for name, process, log in reversed(self._started):
            self.stop(process)
            log.close()


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def start_bus_and_game(processes, program, work):
    """Starts the accessibility bus of this D-Bus session and the game on it; returns the game's
    process and its AT-SPI application once its window is there."""
    processes.start("at-spi-bus-launcher", [BUS_LAUNCHER, "--launch-immediately"], os.path.join(work, "bus.log"))
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    game = processes.start("dolmix", [program], os.path.join(work, "dolmix.log"), env=env)

    def ready():
        app = application("Dolmix")
        return app if app is not None and app.childCount > 0 and find_in(app, "Heitä") is not None else None

    app = wait_until(ready, 30, "the game on the accessibility bus")
    # Every read goes to the game itself, never to a copy kept from earlier events: a change that
    # sent no event is still seen, and counted as missing its event.
    app.set_cache_mask(Atspi.Cache.NONE)
    return game, app


def base_matches(name, base):
    return name == base or name.startswith(base + ", ")


def children_of(frame):
    """The window's controls, those inside a group (the player-count options) included."""
    for i in range(frame.childCount):
        child = frame.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        if child.getRole() == pyatspi.ROLE_PANEL:
            yield from children_of(child)


def find_in(app, base):
    """The control whose name is base alone or base followed by ", " and a value."""
    frame = app.getChildAtIndex(0)
    fallback = None
    for child in children_of(frame):
        name = child.name
        if name == base:
            return child
        if fallback is None and base_matches(name, base) and not name[len(base) + 2:].startswith("pelaaja "):
            fallback = child
    return fallback


class Game:
    """The game as a client of the accessibility bus sees it."""

    def __init__(self, app):
        self.app = app
        self._controls = {}

    def control(self, base):
        if base not in self._controls:
            found = find_in(self.app, base)
            if found is None:
                raise Failure("no control named %r" % base)
            self._controls[base] = found
        return self._controls[base]

    def spoken(self, base):
        """The whole name, as a screen reader speaks it."""
        return self.control(base).name

    def value(self, base):
        """What the control shows, from its name: the words after its fixed name; checked against
        its description, which holds the same words alone."""
        obj = self.control(base)
        name = obj.name
        if not base_matches(name, base):
            raise Failure("%r is now named %r" % (base, name))
        value = name[len(base) + 2:]
        if obj.description != value:
            raise Failure("%r: name says %r, description %r" % (base, value, obj.description))
        return value

    def states(self, base):
        return self.control(base).getState()

    def press(self, base):
        obj = self.control(base)
        action = obj.queryAction()
        for i in range(action.nActions):
            if action.getName(i).lower() == "press":
                if not action.doAction(i):
                    raise Failure("%r refused its press action" % base)
                return
        raise Failure("%r has no press action" % base)


class EventLog:
    """The events the test listens for, by the object they came from."""

    def __init__(self, kinds):
        self.kinds = kinds
        self.events = []
        self._listener = self._record
        pyatspi.Registry.registerEventListener(self._listener, *kinds)

    def _record(self, event):
        self.events.append((event.type, event.source))

    def clear(self):
        self.events = []

    def count(self):
        return len(self.events)

    def has(self, kind, obj):
        return any(kind == k and source == obj for k, source in self.events)

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._listener, *self.kinds)


def settle(log, first_event_within=0.0, quiet=0.12, timeout=10):
    """Waits until a press's events have stopped coming: `quiet` seconds without one. A push
    button's press is an animated click that lands 100 ms later: for it, first_event_within says
    how long to wait for the first event."""
    start = time.monotonic()
    if first_event_within:
        while log.count() == 0 and time.monotonic() - start < first_event_within:
            pump(0.02)
    seen = log.count()
    quiet_since = time.monotonic()
    while time.monotonic() - quiet_since < quiet:
        pump(0.02)
        if log.count() != seen:
            seen = log.count()
            quiet_since = time.monotonic()
        if time.monotonic() - start > timeout:
            raise Failure("events did not stop coming")


def main(run):
    """Runs run(program, work, processes) and reports like a test: 0 when it passed."""
    program, work = sys.argv[1], sys.argv[2]
    processes = Processes()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        run(program, work, processes)
    except Failure as failure:
        print("FAIL:", failure)
        return 1
    finally:
        processes.stop_all()
    return 0
