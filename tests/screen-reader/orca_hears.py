"""What Orca, the screen reader, really says about the game.

Orca runs with mouse review on, as a blind player explores a board whose dice and cells take no
keyboard focus, under a window manager (openbox), speaking through speech-dispatcher to its dummy
module (libao's null driver: no sound hardware needed). A real pointer (xdotool) chooses two players,
throws, hovers the dice and cells, releases a die and scores; Orca's debug log carries every
spoken line as SPEECH OUTPUT: '…'. The spoken lines alone must tell whose turn it is (Heitä
says it when the keyboard focus comes to it, at the start and back from Tab), the faces of the dice,
the suggestion of Hätävara (their sum), the released die, player 2's cells in turn, the grand
total, the best score and the scored cell.

Orca's debug file is buffered and complete only once Orca ends. Here it is a terminal (a pty),
which Python writes line by line, so each hover waits for Orca to have spoken before the pointer
moves on, however slow the machine is; the verdict is taken from the whole log, after Orca ended.

Usage (through run.sh): orca_hears.py PATH-TO-DOLMIX WORK-FOLDER
"""

import fcntl
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import termios
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_session import Failure, Game, application, main, pump, start_bus_and_game, wait_until  # noqa: E402
import pyatspi  # noqa: E402

# Orca refuses to start while another Orca of the same user runs, and its --replace would end
# every one of them: runs of this test on one machine take turns through this lock, and wait for
# an Orca that is not theirs to end.
LOCK = "/tmp/dolmix-orca-test.lock"


def start_speech(processes, work):
    """speech-dispatcher with a copy of the package's configuration that speaks to the dummy
    module through libao's null driver; returns its socket's address."""
    conf = os.path.join(work, "speechd")
    shutil.copytree("/etc/speech-dispatcher", conf)
    with open(os.path.join(conf, "speechd.conf"), "a") as speechd:
        speechd.write('\nAudioOutputMethod "libao"\nAddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n')
    with open(os.path.join(os.environ["HOME"], ".libao"), "w") as libao:
        libao.write("default_driver=null\n")
    socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speechd.sock")
    processes.start("speech-dispatcher",
                    ["speech-dispatcher", "-s", "-t", "0", "-c", "unix_socket", "-S", socket, "-C", conf],
                    os.path.join(work, "speechd.log"))
    wait_until(lambda: os.path.exists(socket), 20, "speech-dispatcher's socket")
    return "unix_socket:" + socket


class DebugLog:
    """Orca's debug output, read through a pty as Orca writes it, and the lines it spoke."""

    def __init__(self, work):
        self.master, self.slave = os.openpty()
        attributes = termios.tcgetattr(self.slave)
        attributes[1] &= ~termios.OPOST  # lines as written, no carriage returns added
        termios.tcsetattr(self.slave, termios.TCSANOW, attributes)
        self.path = os.ttyname(self.slave)
        self.copy = open(os.path.join(work, "orca-debug.log"), "wb")
        self._spoken = []
        self._partial = b""
        self._lock = threading.Lock()
        self._stop = False
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        while True:
            ready, _, _ = select.select([self.master], [], [], 0.1)
            if not ready:
                if self._stop:
                    return
                continue
            data = os.read(self.master, 65536)
            self.copy.write(data)
            lines = (self._partial + data).split(b"\n")
            self._partial = lines.pop()
            for line in lines:
                # SPEECH OUTPUT: 'the words'{'established': False}, 'the words' {…} or 'the words'[{…}]
                match = re.search(r"SPEECH OUTPUT: '(.*)'\s*(?:\[?\{.*\}\]?)?\s*$", line.decode("utf-8", "replace"))
                if match:
                    with self._lock:
                        self._spoken.append(match.group(1))

    def spoken(self):
        with self._lock:
            return list(self._spoken)

    def wait_for(self, pattern, after, timeout):
        """The first line spoken from index `after` on that starts with pattern, or None."""
        end = time.monotonic() + timeout
        while True:
            lines = self.spoken()
            for line in lines[after:]:
                match = re.match(pattern, line)
                if match:
                    return match
            if time.monotonic() > end:
                return None
            pump(0.05)

    def close(self):
        self._stop = True
        self._reader.join()
        self.copy.close()
        os.close(self.slave)
        os.close(self.master)


def other_orcas():
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True)
    return found.stdout.split()


def start_orca(processes, work, speech_address, log, options=("-e", "mouse-review")):
    prefs = os.path.join(work, "orca-prefs")
    os.makedirs(prefs, exist_ok=True)  # an empty folder: default settings, and no first-run dialog
    env = dict(os.environ, SPEECHD_ADDRESS=speech_address, LC_ALL="C.UTF-8", LANGUAGE="")
    deadline = time.monotonic() + 180
    while other_orcas():
        if time.monotonic() > deadline:
            raise Failure("another Orca of this user kept running: %s" % " ".join(other_orcas()))
        time.sleep(1)
    orca = processes.start("orca", ["orca", "--debug-file", log.path, "-u", prefs, *options],
                           os.path.join(work, "orca.out"), env=env)

    def ready():
        if orca.poll() is not None:
            raise Failure("Orca ended as it started (status %d): %s" % (
                orca.returncode, open(os.path.join(work, "orca.out"), errors="replace").read().strip()))
        return application("orca") is not None

    wait_until(ready, 60, "Orca on the accessibility bus")
    return orca


def stop_orca(orca, processes):
    """Orca ends on SIGTERM, but handles the signal only when an event wakes it: the pointer moves
    until it has ended."""
    orca.send_signal(signal.SIGTERM)
    end = time.monotonic() + 20
    step = 0
    while orca.poll() is None and time.monotonic() < end:
        step += 1
        subprocess.run(["xdotool", "mousemove", str(1 + step % 5), "1"], check=False)
        pump(0.3)
    processes.stop(orca)


class Pointer:
    """A real pointer on the X server, aimed at the middle of a control's place as AT-SPI gives it."""

    def __init__(self, game):
        self.game = game

    def centre(self, base):
        x, y, width, height = self.game.control(base).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if width <= 0 or height <= 0:
            raise Failure("%s has no place on the screen" % base)
        return x + width // 2, y + height // 2

    def move_to(self, base):
        x, y = self.centre(base)
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)

    def click(self, base):
        x, y = self.centre(base)
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)


def key(keys):
    subprocess.run(["xdotool", "key", keys], check=True)


def hear(pointer, log, base, pattern, what):
    """Points at a control and waits for Orca to speak a line starting with pattern. Orca drops a
    pointer move it could not handle before the next one: then the pointer leaves and comes back."""
    for attempt in range(3):
        if attempt:
            after = len(log.spoken())
            pointer.move_to("Heitä")
            log.wait_for(r"Heitä\b", after, 3)
        after = len(log.spoken())
        pointer.move_to(base)
        match = log.wait_for(pattern, after, 6)
        if match:
            return match
    raise Failure("pointing at %s, Orca never said %s (looked for /%s/); its last words: %s" % (
        base, what, pattern, " | ".join(log.spoken()[-6:])))


def play(game, pointer, log):
    """What a blind player does with the mouse, each hover waiting for Orca to speak."""
    if not log.wait_for(r"pelaajan 1 vuoro", 0, 30):
        raise Failure("Orca never said whose turn it is; it said: %s" % " | ".join(log.spoken()))
    pointer.click("2 pelaajaa")  # the option takes the keyboard focus; Heitä takes it back when clicked
    wait_until(lambda: game.states("2 pelaajaa").contains(pyatspi.STATE_CHECKED), 10, "two players chosen")
    pointer.click("Heitä")
    # The player count can be chosen only before the first throw: its options grey out.
    wait_until(lambda: not game.states("1 pelaaja").contains(pyatspi.STATE_ENABLED), 10, "the throw")
    for die in range(1, 6):
        hear(pointer, log, "Noppa %d" % die, r"Noppa %d, [1-6] " % die, "the face of die %d" % die)
    chance = hear(pointer, log, "Hätävara, pelaaja 1", r"Hätävara, pelaaja 1, vuorossa, ehdotus (\d+) ",
                  "Hätävara's suggestion").group(1)
    pointer.click("Noppa 1")  # release it: its face vanishes
    wait_until(lambda: game.spoken("Noppa 1") == "Noppa 1, vapautettu", 10, "die 1 released")
    hear(pointer, log, "Noppa 2", r"Noppa 2, ", "die 2")
    hear(pointer, log, "Noppa 1", r"Noppa 1, vapautettu ", "that die 1 is released")
    pointer.click("Noppa 1")  # and keep it again
    wait_until(lambda: game.spoken("Noppa 1") != "Noppa 1, vapautettu", 10, "die 1 kept again")
    pointer.click("Hätävara, pelaaja 1")
    wait_until(lambda: "kirjattu" in game.spoken("Hätävara, pelaaja 1"), 10, "Hätävara scored")
    # The turn has passed. Heitä kept the keyboard focus; Tab and Shift+Tab bring the focus back to
    # it, and Orca speaks it with whose turn it is now.
    after = len(log.spoken())
    key("Tab")
    if not log.wait_for(r"Uusi peli", after, 10):
        raise Failure("Tab from Heitä did not reach Uusi peli: %s" % " | ".join(log.spoken()[after:]))
    after = len(log.spoken())
    key("shift+Tab")
    if not log.wait_for(r"pelaajan 2 vuoro", after, 10):
        raise Failure("back on Heitä, Orca did not say whose turn it is: %s" % " | ".join(log.spoken()[after:]))
    hear(pointer, log, "Ykköset, pelaaja 2", r"Ykköset, pelaaja 2, vuorossa ", "that player 2 is in turn")
    hear(pointer, log, "Summa, pelaaja 1", r"Summa, pelaaja 1, %s " % chance, "the grand total")
    hear(pointer, log, "Paras tulos", r"Paras tulos, %s " % chance, "the best score")
    hear(pointer, log, "Hätävara, pelaaja 1", r"Hätävara, pelaaja 1, kirjattu %s " % chance, "that Hätävara is scored")


def first(spoken, pattern, what, after):
    for index in range(after, len(spoken)):
        match = re.match(pattern, spoken[index])
        if match:
            return index, match
    raise Failure("Orca never said %s (looked for /%s/)" % (what, pattern))


def turn_and_faces(spoken):
    """Whose turn Orca said it was at the opening, then the face of each die in order, from the
    spoken lines alone; returns where the reading stopped and the five faces."""
    index, _ = first(spoken, r"pelaajan 1 vuoro\b", "whose turn it is, with the focus on Heitä", 0)
    faces = []
    for die in range(1, 6):
        index, match = first(spoken, r"Noppa %d, ([1-6])\b" % die, "the face of die %d after the throw" % die, index)
        faces.append(int(match.group(1)))
    return index, faces


def check(spoken):
    """The verdict from the whole log: the spoken words alone must add up."""
    index, faces = turn_and_faces(spoken)
    index, match = first(spoken, r"Hätävara, pelaaja 1, vuorossa, ehdotus (\d+) ",
                         "Hätävara's suggestion for the player in turn", index)
    chance = int(match.group(1))
    if chance != sum(faces):
        raise Failure("Orca said the dice were %s but Hätävara's suggestion %d" % (faces, chance))
    index, _ = first(spoken, r"Noppa 1, vapautettu ", "that die 1 was released", index)
    index, _ = first(spoken, r"pelaajan 2 vuoro\b", "that the turn passed, with the focus back on Heitä", index)
    index, _ = first(spoken, r"Ykköset, pelaaja 2, vuorossa ", "that player 2's cells are in turn", index)
    index, _ = first(spoken, r"Summa, pelaaja 1, %d " % chance, "the grand total %d" % chance, index)
    index, _ = first(spoken, r"Paras tulos, %d " % chance, "the best score %d" % chance, index)
    first(spoken, r"Hätävara, pelaaja 1, kirjattu %d " % chance, "that Hätävara was scored", index)
    print("Heard: dice %s; Hätävara %d, their sum; die 1 released; Hätävara scored, player 2's turn; "
          "total and best score %d" % (faces, chance, chance))


def listen(program, work, processes, play_with, orca_options):
    """Runs the game and Orca, plays with play_with(game, log), and returns what Orca said."""
    processes.start("openbox", ["openbox"], os.path.join(work, "openbox.log"))
    speech_address = start_speech(processes, work)
    game_process, app = start_bus_and_game(processes, program, work)
    game = Game(app)

    with open(LOCK, "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        log = DebugLog(work)
        try:
            orca = start_orca(processes, work, speech_address, log, orca_options)
            try:
                play_with(game, log)
            finally:
                stop_orca(orca, processes)
        finally:
            log.close()
    spoken = log.spoken()
    print("Orca said:")
    for line in spoken:
        print("  " + line)
    return game_process, spoken


def bridge_was_quiet(work):
    with open(os.path.join(work, "dolmix.log"), errors="replace") as stderr:
        dropped = [line.strip() for line in stderr if "qt.accessibility" in line]
    if dropped:
        raise Failure("the game's bridge complained %d times: %s" % (len(dropped), dropped[0]))


def run(program, work, processes):
    game_process, spoken = listen(program, work, processes, lambda game, log: play(game, Pointer(game), log),
                                  ("-e", "mouse-review"))
    check(spoken)
    processes.stop(game_process)
    bridge_was_quiet(work)
    print("Orca speaks the dice, the suggestion, the released die, the scored cell, the total and the best score")


if __name__ == "__main__":
    sys.exit(main(run))
