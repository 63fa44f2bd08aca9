"""A blind player's whole game, played through AT-SPI alone.

The game runs on Xvfb with its accessibility bridge on a real accessibility bus; this client, like
a screen reader, knows only what AT-SPI gives. It plays one whole one-player game: reads the dice,
decides which to keep, throws again, reads the suggestions and presses the best cell; at the end
the grand total it reads must be the sum of what it scored plus the bonus it reads. After every
press it reads every die and cell again, and each change of what a control says must have come
as an event: a name, a description or a checked-state change from that control.

Usage (through run.sh): play_a_game.py PATH-TO-DOLMIX WORK-FOLDER
"""

import collections
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_session import (CHECKED_EVENT, DESCRIPTION_EVENT, NAME_EVENT, EventLog, Failure, Game,  # noqa: E402
                           main, settle, start_bus_and_game)
import pyatspi  # noqa: E402

UPPER = ["Ykköset", "Kakkoset", "Kolmoset", "Neloset", "Viitoset", "Kuutoset"]
LOWER = ["Kolme samaa", "Neljä samaa", "Täyskäsi", "Lyhyt suora", "Pitkä suora", "Dolmix", "Hätävara"]
DICE = ["Noppa %d" % n for n in range(1, 6)]
CELLS = ["%s, pelaaja %d" % (category, player) for category in UPPER + LOWER for player in (1, 2, 3)]
TOTALS = ["%s, pelaaja %d" % (total, player) for total in ("Yläkerta", "Bonus", "Summa") for player in (1, 2, 3)]
WATCHED = DICE + CELLS + TOTALS + ["Paras tulos", "Heitä"]


def cell(category):
    return "%s, pelaaja 1" % category


class Player:
    def __init__(self, game, log):
        self.game = game
        self.log = log
        self.before = self.snapshot()
        self.presses = 0
        self.changes = 0
        self.missing = []

    def snapshot(self):
        shot = {}
        for base in WATCHED:
            obj = self.game.control(base)
            checked = obj.getState().contains(pyatspi.STATE_CHECKED)
            shot[base] = (obj.name, obj.description, checked)
        return shot

    def deliver(self, base):
        """Presses a control by its press action, as assistive technology does."""
        self.game.press(base)
        # Heitä is a push button, pressed by an animated click; a throw always changes the dice.
        settle(self.log, first_event_within=5 if base == "Heitä" else 0)

    def press(self, base):
        """Presses a control and checks that every change it made reached AT-SPI as an event."""
        self.log.clear()
        self.deliver(base)
        self.presses += 1
        after = self.snapshot()
        for control in WATCHED:
            obj = self.game.control(control)
            for index, kind in enumerate((NAME_EVENT, DESCRIPTION_EVENT, CHECKED_EVENT)):
                if self.before[control][index] != after[control][index]:
                    self.changes += 1
                    if not self.log.has(kind, obj):
                        self.missing.append("%s: %r -> %r after pressing %s, no %s event" % (
                            control, self.before[control][index], after[control][index], base, kind))
        self.before = after

    def dice(self):
        faces = []
        for die in DICE:
            value = self.game.value(die)
            if not re.fullmatch(r"[1-6]", value):
                raise Failure("%s says %r, not a face" % (die, value))
            faces.append(int(value))
        return faces

    def open_cells(self):
        """The player's own open cells with their suggestions, as read."""
        suggestions = {}
        for category in UPPER + LOWER:
            value = self.game.value(cell(category))
            if value.startswith("kirjattu "):
                continue
            match = re.fullmatch(r"vuorossa, ehdotus (\d+)", value)
            if not match:
                raise Failure("%s says %r after a throw" % (cell(category), value))
            suggestions[category] = int(match.group(1))
        return suggestions

    def play_turn(self, turn):
        for category in UPPER + LOWER:
            value = self.game.value(cell(category))
            if not (value == "vuorossa" or value.startswith("kirjattu ")):
                raise Failure("before throwing, %s says %r" % (cell(category), value))
        if not self.game.states("Heitä").contains(pyatspi.STATE_ENABLED):
            raise Failure("Heitä is disabled at turn %d" % turn)
        self.press("Heitä")
        for throw in (2, 3):
            faces = self.dice()
            suggestions = self.open_cells()
            if max(suggestions.values()) >= 25:
                break
            # Keep the most common face (the higher one of equals), throw the others again.
            counts = collections.Counter(faces)
            keep = max(counts, key=lambda face: (counts[face], face))
            released = [die for die, face in zip(DICE, faces) if face != keep]
            if not released:
                break
            for die in released:
                self.press(die)
                if self.game.value(die) != "vapautettu":
                    raise Failure("%s says %r once released" % (die, self.game.value(die)))
            self.press("Heitä")
        self.dice()
        suggestions = self.open_cells()
        # The best suggestion; of equals, the category least likely to score well later.
        order = ["Dolmix", "Pitkä suora", "Neljä samaa", "Täyskäsi", "Lyhyt suora", "Kolme samaa"] + UPPER + ["Hätävara"]
        best = max(suggestions, key=lambda category: (suggestions[category], -order.index(category)))
        self.press(cell(best))
        value = self.game.value(cell(best))
        if value != "kirjattu %d" % suggestions[best]:
            raise Failure("%s says %r after scoring %d" % (cell(best), value, suggestions[best]))
        if not self.game.states(cell(best)).contains(pyatspi.STATE_CHECKED):
            raise Failure("%s is not checked once scored" % cell(best))
        return best, suggestions[best]


def run(program, work, processes, player_class=Player, extra_events=()):
    game_process, app = start_bus_and_game(processes, program, work)
    game = Game(app)
    log = EventLog([NAME_EVENT, DESCRIPTION_EVENT, CHECKED_EVENT, *extra_events])
    settle(log, quiet=0.5)  # the listeners reach the game's bridge before the first press
    player = player_class(game, log)

    if game.spoken("Noppa 1") != "Noppa 1, 6":
        raise Failure("at the opening die 1 says %r, not that it shows six" % game.spoken("Noppa 1"))
    if game.value("Ykköset, pelaaja 2") != "ei pelissä":
        raise Failure("player 2 is not in a one-player game, yet a cell says %r" % game.value("Ykköset, pelaaja 2"))

    scored = {}
    for turn in range(1, 14):
        category, points = player.play_turn(turn)
        scored[category] = points
        print("turn %2d: %-12s %3d" % (turn, category, points))

    if game.states("Heitä").contains(pyatspi.STATE_ENABLED):
        raise Failure("Heitä is still enabled after 13 turns")
    upper = int(game.value("Yläkerta, pelaaja 1"))
    bonus = int(game.value("Bonus, pelaaja 1"))
    total = int(game.value("Summa, pelaaja 1"))
    best = int(game.value("Paras tulos"))
    upper_scored = sum(points for category, points in scored.items() if category in UPPER)
    print("read: upper total %d, bonus %d, grand total %d, best score %d" % (upper, bonus, total, best))
    print("scored: %d in all, %d in the upper rows" % (sum(scored.values()), upper_scored))
    if upper != upper_scored:
        raise Failure("the upper total reads %d, the upper rows scored %d" % (upper, upper_scored))
    if bonus != (35 if upper > 63 else 0):
        raise Failure("the bonus reads %d for an upper total of %d" % (bonus, upper))
    if total != sum(scored.values()) + bonus:
        raise Failure("the grand total reads %d, not %d scored plus the bonus %d" % (total, sum(scored.values()), bonus))
    if best != total:
        raise Failure("'Paras tulos' reads %d after a first game of %d" % (best, total))

    print("%d presses changed what controls say %d times; %d of the changes came as events" % (
        player.presses, player.changes, player.changes - len(player.missing)))
    if player.missing:
        for line in player.missing[:20]:
            print("  no event:", line)
        raise Failure("%d changes sent no event" % len(player.missing))

    log.close()
    processes.stop(game_process)
    with open(os.path.join(work, "dolmix.log"), errors="replace") as stderr:
        dropped = [line.strip() for line in stderr if "qt.accessibility" in line]
    if dropped:
        print("\n".join(dropped[:5]))
        raise Failure("the game's bridge complained %d times" % len(dropped))
    print("A whole game played through AT-SPI alone: every die, cell and total read, every change an event")
    return player


if __name__ == "__main__":
    sys.exit(main(run))
