"""The same whole game by keys as orca_keys.py, on the web page in Chromium, played from what Orca
says at the step of each key.

Chromium shows the page served from the built site on the virtual display, with its accessibility
bridge on the session's accessibility bus; Orca runs at its default settings, so the page opens
in browse mode, and switches to focus mode itself on the dice and the sheet. The page tells a
throw, a score and the end in its live region and a die's new state as the toggle button it is;
the cells are read by their text, which must say their category, player and what they show.
Reloaded, the page must be heard on Heitä again.
Before the first release, Shift+B (Orca's previous button, in browse mode) reaches die 5, where
Space and Enter must release it and keep it again. At the end Tab reaches Uusi peli, and Space
there must tell the new game, and a second Space tell it again; Shift+Tab back to the chosen player count, the name of its group.

Usage (through run.sh): orca_page.py PATH-TO-SITE WORK-FOLDER
"""

import fcntl
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
from atspi_session import BUS_LAUNCHER, Failure, application, main, wait_until  # noqa: E402
from orca_hears import LOCK, DebugLog, start_orca, start_speech, stop_orca  # noqa: E402
from orca_keys import KeyPlayer, play_game  # noqa: E402
from serve import PageServer  # noqa: E402


class PagePlayer(KeyPlayer):
    # Orca speaks a toggle button's new state, then its new name's words.
    def released(self, die):
        return r"^vapautettu$"

    def kept(self, die, face):
        return r"^%d$" % face


def chromium_on_the_bus():
    return application("Chromium") or application("chromium")


def play(log):
    player = PagePlayer(log)

    def browse_mode_presses(faces):
        # From Heitä, in browse mode, Orca's previous button is the last die.
        player.key("shift+b", r"^Noppa 5, %d\b" % faces[4], "die 5, reached in browse mode")
        player.key("space", player.released(5), "die 5 released by Space in browse mode")
        player.key("Return", player.kept(5, faces[4]), "die 5 kept again by Enter in browse mode")

    # The page opened again in the same browser is heard on Heitä again, once Orca has read the load.
    if not log.wait_for(r"pelaajan 1 vuoro", 0, 30):
        raise Failure("Orca never said whose turn it is; it said: %s" % " | ".join(log.spoken()))
    player.key("F5", r"^Heitä\b", "Heitä, with the page loaded again")
    heard_total = play_game(player, log, browse_mode_presses)
    # Heitä is greyed once the game is over: Tab from the sheet finds Uusi peli.
    player.key("Tab", r"^Uusi peli\b", "Uusi peli")
    player.key("space", r"Uusi peli\. Pelaajan 1 vuoro\.", "the new game")
    player.key("space", r"Uusi peli\. Pelaajan 1 vuoro\.", "the new game again, in the same words")
    player.key("shift+Tab", r"\bPelaajia\b", "the player-count options' group, named")
    print("the whole game took %d key presses, each answered at its step; final total %d" % (player.keys, heard_total))


def run(site, work, processes):
    started = time.monotonic()
    processes.start("openbox", ["openbox"], os.path.join(work, "openbox.log"))
    speech_address = start_speech(processes, work)
    processes.start("at-spi-bus-launcher", [BUS_LAUNCHER, "--launch-immediately"], os.path.join(work, "bus.log"))
    server = PageServer(site).start()
    # Root may run Chromium only without its sandbox; the tests run as root in CI.
    sandbox = ["--no-sandbox"] if os.geteuid() == 0 else []
    processes.start("chromium", ["chromium", *sandbox, "--user-data-dir=" + os.path.join(work, "chromium"),
                                 "--force-renderer-accessibility", "--no-first-run", "--no-default-browser-check",
                                 "--disable-gpu", "--password-store=basic", "--window-position=0,0",
                                 "--window-size=500,700", server.url],
                    os.path.join(work, "chromium.log"), env=dict(os.environ, ACCESSIBILITY_ENABLED="1"))
    wait_until(chromium_on_the_bus, 60, "Chromium on the accessibility bus")
    with open(LOCK, "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        log = DebugLog(work)
        try:
            orca = start_orca(processes, work, speech_address, log, ())
            try:
                play(log)
            finally:
                stop_orca(orca, processes)
        finally:
            log.close()
            server.stop()
    print("Orca said:")
    for line in log.spoken():
        print("  " + line)
    print("played and heard in %.0f s" % (time.monotonic() - started))


if __name__ == "__main__":
    sys.exit(main(run))
