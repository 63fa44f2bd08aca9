"""A blind player's whole game, played by the keyboard alone and read through AT-SPI alone.

The same game as play_a_game.py, but every press is a real key event on the X display (xdotool),
as a player without a mouse makes it: Space on Heitä throws; F6 and Shift+F6 move between the
buttons, the dice and the score sheet; Home, End and the arrows move over the dice and the sheet;
Space presses the die or cell under the keyboard. Before each Space, the control about to be
pressed must be the one AT-SPI reports focused, and its focus must have come as an event.

Usage (through run.sh): play_by_keys.py PATH-TO-DOLMIX WORK-FOLDER
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_session import Failure, main, pump, settle, wait_until  # noqa: E402
from play_a_game import DICE, LOWER, UPPER, Player, run  # noqa: E402
import pyatspi  # noqa: E402

FOCUS_EVENT = "object:state-changed:focused"


def sheet_row(base):
    """The row of a category's cell in the sheet, 1 to 16: six upper rows, two totals, seven lower."""
    category = base.split(", ")[0]
    if category in UPPER:
        return UPPER.index(category) + 1
    return LOWER.index(category) + 9


class KeyPlayer(Player):
    def __init__(self, game, log):
        super().__init__(game, log)
        self.region = "controls"
        self.keys = 0
        # The keys go to the game's window, given the input focus as a window manager would.
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Dolmix$",
                        "windowfocus", "--sync", "%1"], check=True, stdout=subprocess.DEVNULL)

    def key(self, *names):
        subprocess.run(["xdotool", "key", "--delay", "40", *names], check=True)
        self.keys += len(names)
        pump(0.05)

    def focus_on(self, base):
        obj = self.game.control(base)
        wait_until(lambda: obj.getState().contains(pyatspi.STATE_FOCUSED), 5, "the focus on %s" % base)
        if base != "Heitä" and not self.log.has(FOCUS_EVENT, obj):
            raise Failure("the focus came to %s without an event" % base)

    def go_to(self, region):
        # F6 goes controls -> dice -> sheet -> controls; Shift+F6 the other way.
        order = ["controls", "dice", "sheet"]
        steps = (order.index(region) - order.index(self.region)) % 3
        if steps == 1:
            self.key("F6")
        elif steps == 2:
            self.key("shift+F6")
        self.region = region

    def deliver(self, base):
        if base == "Heitä":
            if self.region != "controls":
                self.key("Tab")  # back to the button that had the focus before
                self.region = "controls"
        elif base in DICE:
            self.go_to("dice")
            self.key("Home", *["Right"] * DICE.index(base))
        else:
            self.go_to("sheet")
            # F6 lands in the column of the player in turn; one player here.
            self.key("Home", *["Down"] * (sheet_row(base) - 1))
        self.focus_on(base)
        self.log.clear()
        self.key("space")
        settle(self.log, first_event_within=5 if base == "Heitä" else 1)


def play(program, work, processes):
    player = run(program, work, processes, KeyPlayer, (FOCUS_EVENT,))
    print("the whole game took %d presses and %d keys, no pointer click" % (player.presses, player.keys))


if __name__ == "__main__":
    sys.exit(main(play))
