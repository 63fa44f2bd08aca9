#!/usr/bin/python3
"""keyboard_game.py SITE AXE.JS [--engine=chromium|firefox|webkit]: a whole one-player game in the
page by keys alone, as heard, in a browser of that engine (Chromium by default).

Every throw, release and score is a key typed into the browser; Tab and Shift+Tab go round the
controls first and must come back to Heitä. After each key, what a screen
reader would be told is read back: the live region's news, the names, descriptions and states of
the dice and cells. The last total heard must be the points scored plus the bonus. axe-core looks
for accessibility faults at the opening board, after a throw with the keyboard on the sheet, and
at the game's end. The dice are fed, so that the game is the same on every run.
"""

import re
import sys

from browser import PageServer, again_if_lost, engine_of

# The dice of each turn and the sheet row scored with them: the six upper rows with five of their
# face, enough for the bonus, then the seven lower rows.
TURNS = [(row, [row] * 5) for row in range(1, 7)] + [
    (9, [3, 3, 1, 2, 6]), (10, [4, 4, 2, 2, 5]), (11, [5, 5, 5, 1, 2]), (12, [6, 6, 6, 6, 2]),
    (13, [1, 2, 3, 4, 5]), (14, [2, 3, 4, 5, 6]), (15, [3, 3, 3, 6, 6]),
]

ACTIVE = "return document.activeElement.id"
# The control the focus is on, for an option its caption's id rather than its radio mark's.
CONTROL = "const a = document.activeElement.closest('[data-i]'); return a ? a.id : null"
CELL = "return document.querySelectorAll('[role=row]')[arguments[0] - 1].querySelector('[role=gridcell]').id"
AXE = """return axe.run(document).then(
  (result) => result.violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', ')),
  (error) => ['axe failed: ' + error]);"""


class KeyboardGame:
    def __init__(self, browser, axe_source):
        self.browser = browser
        self.axe_source = axe_source
        self.scored = 0
        self.upper = 0

    def type(self, *keys):
        self.browser.press(*keys)

    def news(self):
        return self.browser.run("return document.getElementById('news').textContent")

    def heard(self, name):
        return self.browser.says(name), self.browser.attribute(name, "aria-description"), name

    def no_faults(self, when):
        # The page's policy allows no inline script; WebDriver's scripts come by the debugging
        # protocol, which the policy does not govern.
        self.browser.run(self.axe_source)
        faults = self.browser.run(AXE)
        assert faults == [], f"axe finds faults {when}: {faults}"

    def dice_heard(self, faces, throw):
        assert self.news() == f"Heitto {throw}: " + ", ".join(map(str, faces)), \
            f"throw {throw} of {faces} is told as {self.news()!r}"
        for die, face in enumerate(faces, start=1):
            name, description, element = self.heard(f"Label{die}")
            assert (name, description, self.browser.attribute(element, "aria-pressed")) == (f"Noppa {die}, {face}", str(face), "false"), \
                f"die {die} showing {face} is heard as {name!r}, {description!r}, pressed {self.browser.attribute(element, 'aria-pressed')}"

    def round_the_controls(self):
        """From Heitä, Tab and Shift+Tab step through the controls and back, never out of the board."""
        for key, control in [("Tab", "Option1"), ("Shift+Tab", "Command1"), ("Shift+Tab", "Text2"),
                             ("Shift+Tab", "Text1"), ("Tab", "Text2"), ("Tab", "Command1")]:
            self.type(key)
            at = self.browser.run(CONTROL)
            assert at == control, f"{key} put the focus on {at}, not on {control}"

    def throw(self, faces, throw=1):
        assert self.browser.run(ACTIVE) == "Command1", f"the focus is on {self.browser.run(ACTIVE)}, not on Heitä"
        self.browser.run("window.dolmixPage.feedFaces(arguments[0])", faces)
        self.type("space")
        self.dice_heard(faces, throw)

    def release_and_throw_again(self, faces, die, new_face):
        """Die `die` released on the dice by keys, the others kept, and thrown again."""
        self.type("F6", "Home", *["Right"] * (die - 1))
        assert self.browser.run(ACTIVE) == f"Label{die}", f"the keyboard is on {self.browser.run(ACTIVE)}, not on die {die}"
        self.type("space")
        name, description, element = self.heard(f"Label{die}")
        assert (name, description, self.browser.attribute(element, "aria-pressed")) == (f"Noppa {die}, vapautettu", "vapautettu", "true"), \
            f"a released die is heard as {name!r}, {description!r}, pressed {self.browser.attribute(element, 'aria-pressed')}"
        assert self.news() == "", f"a release is told as news: {self.news()!r}"
        self.type("Tab")  # back to Heitä, where the focus was before the dice
        faces = faces[:die - 1] + [new_face] + faces[die:]
        assert self.browser.run(ACTIVE) == "Command1", "Tab from the dice did not go back to Heitä"
        self.browser.run("window.dolmixPage.feedFaces(arguments[0])", [new_face])
        self.type("space")
        self.dice_heard(faces, 2)

    def score(self, row, last):
        """To the sheet by F6 F6 and down to the row by arrows; Space scores, F6 goes back to Heitä."""
        self.type("F6", "F6", "Home", *["Down"] * (row - 1))
        cell = self.browser.run(CELL, row)
        assert self.browser.run(ACTIVE) == cell, f"the keyboard is on {self.browser.run(ACTIVE)}, not on {cell}"
        name, description, element = self.heard(cell)
        offered = re.fullmatch(r"(.+), pelaaja 1, vuorossa, ehdotus (\d+)", name)
        assert offered and description == f"vuorossa, ehdotus {offered[2]}" \
            and self.browser.attribute(element, "aria-readonly") == "false", f"the open cell is heard as {name!r}, {description!r}"
        self.type("space")
        name, description, element = self.heard(cell)
        assert name == f"{offered[1]}, pelaaja 1, kirjattu {offered[2]}" and self.browser.attribute(element, "aria-readonly") == "true", \
            f"the scored cell is heard as {name!r}, read-only {self.browser.attribute(element, 'aria-readonly')}"
        self.scored += int(offered[2])
        if row <= 6:
            self.upper += int(offered[2])
        scored = f"{offered[1]} kirjattu {offered[2]}. "
        if last:
            # The end tells the final total, and the best score, which a first game makes the same.
            total = self.scored + (35 if self.upper > 63 else 0)
            assert self.news() == scored + f"Peli päättyi. Pelaaja 1: {total}. Paras tulos {total}.", \
                f"the end is told as {self.news()!r}"
        else:
            assert self.news() == scored + "Pelaajan 1 vuoro.", f"scoring is told as {self.news()!r}"
        self.type("F6")

    def total(self, row):
        name, _, _ = self.heard(self.browser.run(CELL, row))
        found = re.fullmatch(r".+, pelaaja 1, (\d+)", name)
        assert found, f"the total in row {row} is heard as {name!r}"
        return int(found[1])


def play(site, axe_path, engine):
    with open(axe_path, encoding="utf-8") as file:
        axe_source = file.read()
    server = PageServer(site).start()
    try:
        return again_if_lost(engine, lambda open_browser: play_one_game(open_browser(), server, axe_source),
                             "keyboard game")
    finally:
        server.stop()


def play_one_game(browser, server, axe_source):
    browser.open(server.url)
    browser.wait_for_opening()
    game = KeyboardGame(browser, axe_source)
    game.no_faults("at the opening board")
    game.round_the_controls()
    for turn, (row, faces) in enumerate(TURNS):
        game.throw(faces)
        if turn == 0:
            game.release_and_throw_again(faces, 3, 4)
            game.type("F6", "F6")
            game.no_faults("after a throw, with the keyboard on the sheet")
            game.type("F6")
        game.score(row, last=turn == len(TURNS) - 1)
    upper, bonus, grand = game.total(7), game.total(8), game.total(16)
    assert upper == game.upper, f"the upper total is heard as {upper}, the upper rows scored {game.upper}"
    assert bonus == (35 if upper > 63 else 0), f"an upper total of {upper} brings a bonus heard as {bonus}"
    assert grand == game.scored + bonus, f"the total is heard as {grand}, scored {game.scored} and bonus {bonus}"
    assert browser.attribute("Command1", "aria-description").startswith("peli päättyi"), \
        "Heitä does not say that the game has ended"
    game.no_faults("at the game's end")
    # Space on Uusi peli tells the new game.
    browser.run("document.getElementById('Command2').focus()")
    game.type("space")
    assert game.news() == "Uusi peli. Pelaajan 1 vuoro.", f"a new game is told as {game.news()!r}"
    return f"{len(TURNS)} turns by keys, scored {game.scored}, bonus {bonus}, total heard {grand}"


def main():
    engine = engine_of(sys.argv)
    try:
        print(f"ok   {engine}: " + play(sys.argv[1], sys.argv[2], engine))
    except AssertionError as error:
        print(f"FAIL keyboard game: {error}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
