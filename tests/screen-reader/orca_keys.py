"""What Orca says to a player who uses the keyboard alone.

Orca at its default settings (no mouse review), under openbox, speaking to speech-dispatcher's
dummy module, as in orca_hears.py; but no pointer moves at all. Space on Heitä throws, F6 goes to
the dice and Right walks over them, Space releases the last die, Left and Right come back to it,
F6 goes on to the score sheet, End and Up reach Hätävara, Space scores it, End reaches the grand
total. The spoken lines alone must add up: the five faces heard, Hätävara's suggestion their sum,
the released die said to be released, and the grand total the points scored.

Usage (through run.sh): orca_keys.py PATH-TO-DOLMIX WORK-FOLDER
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_session import Failure, main, wait_until  # noqa: E402
from orca_hears import bridge_was_quiet, first, listen, turn_and_faces  # noqa: E402
import pyatspi  # noqa: E402


def play(game, log):
    def key(name, pattern=None, what=None):
        after = len(log.spoken())
        subprocess.run(["xdotool", "key", name], check=True)
        if pattern and not log.wait_for(pattern, after, 10):
            raise Failure("after %s, Orca never said %s (looked for /%s/); it said: %s" % (
                name, what, pattern, " | ".join(log.spoken()[after:])))

    if not log.wait_for(r"pelaajan 1 vuoro", 0, 30):
        raise Failure("Orca never said whose turn it is; it said: %s" % " | ".join(log.spoken()))
    key("space")
    wait_until(lambda: not game.states("1 pelaaja").contains(pyatspi.STATE_ENABLED), 10, "the throw")
    key("F6", r"Noppa 1, [1-6]\b", "die 1 as the keyboard came to the dice")
    for die in range(2, 6):
        key("Right", r"Noppa %d, [1-6]\b" % die, "die %d" % die)
    key("space")
    wait_until(lambda: game.spoken("Noppa 5") == "Noppa 5, vapautettu", 10, "die 5 released")
    key("Left", r"Noppa 4, ", "die 4")
    key("Right", r"Noppa 5, vapautettu\b", "that die 5 is released")
    key("space")
    wait_until(lambda: game.spoken("Noppa 5") != "Noppa 5, vapautettu", 10, "die 5 kept again")
    key("F6", r"Ykköset, pelaaja 1, vuorossa, ehdotus \d+", "the first cell with its suggestion")
    key("End", r"Summa, pelaaja 1\b", "the grand total's cell")
    key("Up", r"Hätävara, pelaaja 1, vuorossa, ehdotus \d+", "Hätävara's suggestion")
    key("space")
    wait_until(lambda: "kirjattu" in game.spoken("Hätävara, pelaaja 1"), 10, "Hätävara scored")
    key("End", r"Summa, pelaaja 1, \d+", "the grand total after scoring")


def check(spoken):
    index, faces = turn_and_faces(spoken)
    index, _ = first(spoken, r"Noppa 5, vapautettu\b", "that die 5 was released", index)
    index, match = first(spoken, r"Hätävara, pelaaja 1, vuorossa, ehdotus (\d+)", "Hätävara's suggestion", index)
    chance = int(match.group(1))
    if chance != sum(faces):
        raise Failure("Orca said the dice were %s but Hätävara's suggestion %d" % (faces, chance))
    first(spoken, r"Summa, pelaaja 1, %d\b" % chance, "the grand total %d" % chance, index)
    print("Heard by keys alone: dice %s, die 5 released, Hätävara %d, their sum, and the grand total %d" % (
        faces, chance, chance))


def run(program, work, processes):
    game_process, spoken = listen(program, work, processes, play, ())
    check(spoken)
    processes.stop(game_process)
    bridge_was_quiet(work)


if __name__ == "__main__":
    sys.exit(main(run))
