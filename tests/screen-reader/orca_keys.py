"""A whole one-player game by the keyboard alone, played from what Orca says.

Orca at its default settings (no mouse review), under openbox, speaking to speech-dispatcher's
dummy module, as in orca_hears.py; no pointer moves at all, and the player knows only what Orca
said at the step of each key: Space on Heitä must be answered by the throw's five faces, Space on
a die by its release or its face, an arrow by the cell's category, player and suggestion, Space on
a cell by the score and whose turn it is, End by the grand total, the last score by the end with
the final total, Tab on the best score's box by its whole text selected, Space on Uusi peli by the
new game, and Shift+Tab back to the chosen player count by the name of its group. Each turn throws, releases the dice that do
not show the most common face, throws again and scores the best cell by the faces heard. The
heard numbers must add up: each score is the suggestion heard, each grand total the scores heard
plus the bonus, the final total the last of them.

Usage (through run.sh): orca_keys.py PATH-TO-DOLMIX WORK-FOLDER
"""

import collections
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_session import Failure, main, pump  # noqa: E402
from orca_hears import bridge_was_quiet, listen  # noqa: E402
from play_a_game import LOWER, UPPER  # noqa: E402

ROWS = UPPER + ["Yläkerta", "Bonus"] + LOWER + ["Summa"]  # the sheet's 16 rows, top to bottom


def suggestion(category, faces):
    """What a category would score with these faces, for choosing; the game's own number is heard."""
    counts = collections.Counter(faces)
    most = max(counts.values())
    run = max(len(set(range(start, start + 4)) & set(faces)) for start in (1, 2, 3))
    if category in UPPER:
        return (UPPER.index(category) + 1) * counts[UPPER.index(category) + 1]
    return {
        "Kolme samaa": sum(faces) if most >= 3 else 0,
        "Neljä samaa": sum(faces) if most >= 4 else 0,
        "Täyskäsi": 25 if sorted(counts.values()) in ([2, 3], [5]) else 0,
        "Lyhyt suora": 30 if run == 4 else 0,
        "Pitkä suora": 40 if sorted(faces) in ([1, 2, 3, 4, 5], [2, 3, 4, 5, 6]) else 0,
        "Dolmix": 50 if most == 5 else 0,
        "Hätävara": sum(faces),
    }[category]


class KeyPlayer:
    def __init__(self, log):
        self.log = log
        self.keys = 0
        self.die = 1  # the die and the sheet row the keyboard comes back to
        self.row = 1
        self.region = "controls"

    def key(self, name, pattern, what):
        """Presses a key and returns the match of the first line Orca speaks after it that holds
        pattern; every line of Orca's is read, a role before the words included."""
        after = len(self.log.spoken())
        subprocess.run(["xdotool", "key", name], check=True)
        self.keys += 1
        end = time.monotonic() + 10
        while time.monotonic() < end:
            for line in self.log.spoken()[after:]:
                match = re.search(pattern, line)
                if match:
                    return match
            pump(0.03)
        raise Failure("after %s, Orca never said %s (looked for /%s/); it said: %s" % (
            name, what, pattern, " | ".join(self.log.spoken()[after:])))

    # What Orca says at the step of Space on a die: the window tells it in one notification.
    def released(self, die):
        return r"Noppa %d vapautettu" % die

    def kept(self, die, face):
        return r"Noppa %d: %d\b" % (die, face)

    def throw(self, number):
        match = self.key("space", r"Heitto %d: ([1-6]), ([1-6]), ([1-6]), ([1-6]), ([1-6])\b" % number,
                         "the faces of throw %d" % number)
        return [int(face) for face in match.groups()]

    def to_region(self, region):
        # F6 goes controls -> dice -> sheet -> controls, Shift+F6 back; Tab returns to Heitä.
        if region == "controls":
            self.key("Tab", r"Heitä\b|pelaajan 1 vuoro|peli päättyi", "Heitä as the keyboard came back to it")
        else:
            name = "F6" if (region, self.region) in (("dice", "controls"), ("sheet", "dice")) else "shift+F6"
            self.region = region
            if region == "dice":
                return self.key(name, r"Noppa %d, " % self.die, "the die the keyboard left")
            return self.key(name, r"%s, pelaaja 1\b.*" % ROWS[self.row - 1], "the cell the keyboard left")
        self.region = region
        return None

    def to_die(self, die):
        while self.die != die:
            name = "Right" if die > self.die else "Left"
            self.die += 1 if die > self.die else -1
            self.key(name, r"Noppa %d, (?:[1-6]|vapautettu)\b" % self.die, "die %d" % self.die)

    def to_row(self, row, heard):
        """Up and Down one row at a time, or Home or End first where that is shorter; returns what
        Orca said of the cell reached, or heard if the keyboard is there already."""
        if row - 1 < abs(row - self.row):
            self.row = 1
            heard = self.key("Home", r"Ykköset, pelaaja 1\b.*", "the first row")
        elif 16 - row < abs(row - self.row):
            self.row = 16
            heard = self.key("End", r"Summa, pelaaja 1\b.*", "the grand total's row")
        while self.row != row:
            name = "Down" if row > self.row else "Up"
            self.row += 1 if row > self.row else -1
            heard = self.key(name, r"%s, pelaaja 1\b.*" % ROWS[self.row - 1], "the row of %s" % ROWS[self.row - 1])
        return heard


def play_game(player, log, after_first_throw=lambda faces: None):
    """A whole game by keys from what Orca says, the same on the desktop and on the page; returns
    the final total Orca said."""
    if not log.wait_for(r"pelaajan 1 vuoro", 0, 30):
        raise Failure("Orca never said whose turn it is; it said: %s" % " | ".join(log.spoken()))
    scored = {}
    heard_total = None
    for turn in range(1, 14):
        faces = player.throw(1)
        if turn == 1:
            after_first_throw(faces)
        counts = collections.Counter(faces)
        keep = max(counts, key=lambda face: (counts[face], face))
        released = [die for die, face in enumerate(faces, 1) if face != keep]
        if released:
            player.to_region("dice")
            for die in released:
                player.to_die(die)
                player.key("space", player.released(die), "that die %d was released" % die)
                if turn == 1 and die == released[0]:
                    player.key("space", player.kept(die, faces[die - 1]), "die %d kept with its face" % die)
                    player.key("space", player.released(die), "that die %d was released again" % die)
            player.to_region("controls")
            faces = player.throw(2)
        open_rows = [category for category in UPPER + LOWER if category not in scored]
        order = ["Dolmix", "Pitkä suora", "Neljä samaa", "Täyskäsi", "Lyhyt suora", "Kolme samaa"] + UPPER + ["Hätävara"]
        best = max(open_rows, key=lambda category: (suggestion(category, faces), -order.index(category)))
        row = ROWS.index(best) + 1
        heard = player.to_row(row, player.to_region("sheet"))
        match = re.search(r"^%s, pelaaja 1, vuorossa, ehdotus (\d+)\b" % best, heard.group(0))
        if not match:
            raise Failure("on %s Orca said %r, not its suggestion" % (best, heard.group(0)))
        points = int(match.group(1))
        scored[best] = points
        upper = sum(points for category, points in scored.items() if category in UPPER)
        total = sum(scored.values()) + (35 if upper > 63 else 0)
        if turn < 13:
            player.key("space", r"%s kirjattu %d\. Pelaajan 1 vuoro\." % (best, points),
                       "%s scored %d and player 1 in turn again" % (best, points))
            player.row = 16
            heard_total = int(player.key("End", r"Summa, pelaaja 1, (\d+)", "the grand total").group(1))
            player.to_region("controls")
        else:
            heard_total = int(player.key(
                "space", r"%s kirjattu %d\. Peli päättyi\. Pelaaja 1: (\d+)\. Paras tulos \1\." % (best, points),
                "the end with the final total and the best score").group(1))
        print("turn %2d: faces %s, %-12s %3d, grand total %d" % (turn, faces, best, points, heard_total))
        if heard_total != total:
            raise Failure("Orca said the grand total is %d; the scores heard and the bonus make %d" % (heard_total, total))
    return heard_total


def play(log):
    player = KeyPlayer(log)
    heard_total = play_game(player, log)
    # Tab leaves the sheet for the buttons, Heitä and the options greyed, and goes round the boxes,
    # each of whose whole text Orca says is selected, back to Uusi peli.
    player.key("Tab", r"^Uusi peli\b", "Uusi peli, the first button Tab finds")
    player.key("Tab", r"^Lopetus\b", "Lopetus")
    player.key("Tab", r"^%d selected\." % heard_total, "the whole best score selected")
    player.key("Tab", r"^Paras tulos selected\.", "the whole caption selected")
    player.key("Tab", r"^Uusi peli\b", "Uusi peli, round again")
    player.key("space", r"Uusi peli\. Pelaajan 1 vuoro\.", "the new game")
    player.key("shift+Tab", r"^Pelaajia\b", "the player-count options' group, named")
    print("the whole game took %d key presses, each answered at its step" % player.keys)


def run(program, work, processes):
    started = time.monotonic()
    game_process, _ = listen(program, work, processes, lambda game, log: play(log), ())
    processes.stop(game_process)
    bridge_was_quiet(work)
    print("played and heard in %.0f s" % (time.monotonic() - started))


if __name__ == "__main__":
    sys.exit(main(run))
