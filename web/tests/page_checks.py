#!/usr/bin/python3
"""page_checks.py SITE [--engine=chromium|firefox|webkit]: what the scenario files cannot say about
the page, checked in a browser of that engine (Chromium by default).

Places against the design, faces and colours in a screenshot, the phone-width layout, what the
first frame fetches, clicks and keys before the page's script or module has come, a key as Heitä
takes the focus anew after the load, a browser
without paint reports, the ended state, failed loads, an exception from the core and a reload with
no network. A few checks ask Chromium's own debugging protocol what no other engine tells, and run
in Chromium alone. Prints one line per check and fails if any check fails.
"""

import io
import os
import shutil
import sys
import tempfile
import time
import traceback

from PIL import Image

from browser import CENTRE_OF, PageServer, again_if_lost, engine_of
from serve import plain_name

# Pixel places of a few controls of every kind, as the design gives them: left, top, width, height.
PLACES = {
    "Label1": (4, 5, 70, 73), "Label5": (4, 309, 70, 73), "Image30": (4, 309, 70, 73),
    "Label7": (80, 5, 97, 17), "Label22": (80, 365, 97, 17), "ykk": (184, 5, 41, 17),
    "ne2": (232, 77, 41, 17), "hv3": (280, 341, 41, 17), "summa3": (281, 365, 41, 17),
    "Command1": (3, 389, 71, 69), "Command2": (184, 418, 67, 41), "Command3": (255, 418, 67, 41),
    "Option1": (81, 387, 89, 25), "Option2": (81, 410, 89, 25), "Option3": (81, 432, 89, 25),
    "Text1": (281, 391, 41, 19), "Text2": (184, 391, 89, 19),
}

PLACE_OF = """
const board = document.getElementById('board').getBoundingClientRect();
const box = document.getElementById(arguments[0]).getBoundingClientRect();
return [box.left - board.left, box.top - board.top, box.width, box.height];
"""


def shows(browser, message):
    return not browser.run(f"return document.getElementById('{message}').hidden")


def click(browser, name):
    browser.click_at(*browser.run(CENTRE_OF, name))


def text(browser, name):
    return browser.run(f"const e = document.getElementById('{name}'); return e.value ?? e.textContent;")


def check_places(server, open_browser):
    browser = open_browser()
    browser.open(server.url)
    for name, expected in PLACES.items():
        got = tuple(round(v) for v in browser.run(PLACE_OF, name))
        assert got == expected, f"{name} lies at {got}, the design says {expected}"


def board_shot(browser):
    """The board as the screen shows it once it has settled: WebKitGTK can hand over a frame
    composited before the last change of the page, so shots are taken until two in a row agree."""
    left, top = browser.run("const b = document.getElementById('board').getBoundingClientRect(); return [b.left, b.top];")
    box = (round(left), round(top), round(left) + 327, round(top) + 462)
    previous = None
    for _ in range(20):
        shot = Image.open(io.BytesIO(browser.screenshot())).convert("RGB").crop(box)
        if previous is not None and shot.tobytes() == previous.tobytes():
            break
        previous = shot
        time.sleep(0.1)
    return shot


def die_crop(shot, die):
    return shot.crop((4, 5 + 76 * (die - 1), 74, 5 + 76 * (die - 1) + 73))


def unlike(a, b):
    """The share of pixels in which two crops differ; tiles of a fractional offset differ in a few."""
    return sum(1 for p, q in zip(a.getdata(), b.getdata()) if p != q) / (a.width * a.height)


def mean(image):
    pixels = list(image.getdata())
    return tuple(sum(p[i] for p in pixels) // len(pixels) for i in range(3))


def check_faces_and_colours(server, open_browser):
    browser = open_browser()
    browser.open(server.url)
    opening = board_shot(browser)
    # Inside Summa's caption, between two cells, below summa3, inside ykk and yk2, inside bonus3.
    for point, colour in [((160, 373), (255, 255, 192)), ((228, 24), (192, 192, 192)), ((300, 386), (192, 192, 192)),
                          ((200, 13), (255, 255, 255)), ((250, 13), (255, 255, 255)), ((300, 180), (255, 255, 192))]:
        assert opening.getpixel(point) == colour, f"the opening board has {opening.getpixel(point)} at {point}, not {colour}"
    sixes = [die_crop(opening, die) for die in range(1, 6)]
    assert all(unlike(sixes[0], six) < 0.05 for six in sixes), "the five dice do not all show the same six at the opening"
    red, green, blue = mean(die_crop(opening, 1))
    assert red > 2 * green and red > 2 * blue, f"a die is not dark red: mean {(red, green, blue)}"

    # Faces 1, 1, 3, 5, 6 (draws pick the face by sixths), then release die 5: a plain red square.
    browser.run("window.dolmixPage.feed([0.01, 0.1, 0.4, 0.7, 0.95])")
    click(browser, "Command1")
    click(browser, "Label5")
    # The faces beneath the sixes come after the page has loaded.
    browser.wait_until("return [...document.images].every((image) => image.complete && image.naturalWidth > 0)")
    thrown = board_shot(browser)
    dice = [die_crop(thrown, die) for die in range(1, 6)]
    assert unlike(dice[0], dice[1]) < 0.05, "two dice showing one do not look the same"
    for a, b in [(0, 2), (0, 3), (2, 3)]:
        assert unlike(dice[a], dice[b]) > 0.3, f"dice {a + 1} and {b + 1} show different faces but look alike"
    assert unlike(dice[3], sixes[0]) > 0.3, "a thrown five looks like the opening six"
    assert set(die_crop(thrown, 5).crop((2, 2, 68, 71)).getdata()) == {(128, 0, 0)}, \
        "a released die is not a plain dark red square"
    assert thrown.getpixel((200, 13)) == (255, 255, 255) and thrown.getpixel((188, 13))[1] >= 100, \
        "the suggestion in Ykköset is not green on white"


# The box of a control's text, relative to the board: where its caption's glyphs are drawn.
TEXT_BOX = """
const board = document.getElementById('board').getBoundingClientRect();
const range = document.createRange();
range.selectNodeContents(document.getElementById(arguments[0]));
const box = range.getBoundingClientRect();
return [box.left - board.left, box.top - board.top, box.right - board.left, box.bottom - board.top];
"""


def darkest(shot, box):
    """The mean of the ten darkest grey levels inside a box: how dark a caption's strokes are drawn."""
    left, top, right, bottom = box
    levels = sorted(shot.convert("L").crop((int(left), int(top), int(right) + 1, int(bottom) + 1)).getdata())
    return sum(levels[:10]) / 10


def check_opening_look(server, open_browser):
    """What a person would notice first differ between engines: Heitä faded, or not marked as the
    control with the focus, or an option's mark drawn as if disabled."""
    browser = open_browser()
    browser.open(server.url)
    browser.wait_for_opening()
    shot = board_shot(browser)
    heita, new_game = (darkest(shot, browser.run(TEXT_BOX, name)) for name in ["Command1", "Command2"])
    # A disabled button is faded to 0.55 over the grey: its black text comes out at 86 at best.
    assert heita < 50 and heita <= new_game + 20, f"Heitä's caption is drawn lighter ({heita:.0f}) than Uusi peli's ({new_game:.0f})"
    ring = browser.run("const e = document.getElementById('Command1'); return e === document.activeElement && getComputedStyle(e).outlineStyle")
    assert ring == "dotted", f"Heitä has the focus but no ring shows it ({ring})"
    # The mark of an enabled option, left of its caption, against the same once the first throw
    # has disabled it.
    mark = browser.run("""const board = document.getElementById('board').getBoundingClientRect();
        const box = document.querySelector('#Option2 input').getBoundingClientRect();
        return [box.left - board.left, box.top - board.top, box.right - board.left - 1, box.bottom - board.top - 1];""")
    enabled = darkest(shot, mark)
    browser.run("window.dolmixPage.feed([0.5, 0.5, 0.5, 0.5, 0.5])")
    click(browser, "Command1")
    disabled = darkest(board_shot(browser), mark)
    print(f"  {browser.engine}: Heitä {heita:.0f}, Uusi peli {new_game:.0f}, option mark {enabled:.0f}, disabled {disabled:.0f}")
    assert enabled < disabled - 25, f"the mark of 2 pelaajaa is drawn as pale ({enabled:.0f}) as when disabled ({disabled:.0f})"


def check_phone_width(server, open_browser):
    browser = open_browser(width=360, height=640, scale=3, mobile=True)
    browser.open(server.url)
    left, right, width = browser.run(
        "const b = document.getElementById('board').getBoundingClientRect(); return [b.left, b.right, b.width];")
    scroll = browser.run("return document.documentElement.scrollWidth > document.documentElement.clientWidth")
    assert left >= 0 and right <= 360.5 and not scroll, f"the board spans {left}..{right} on a 360 px screen"
    assert width > 300, f"the board is scaled down to {width} px instead of filling the screen"
    browser.run("window.dolmixPage.feed([0.5, 0.5, 0.5, 0.5, 0.5])")
    browser.tap_at(*browser.run(CENTRE_OF, "Command1"))
    assert text(browser, "Label6") == "1", "a tap on Heitä did not throw"
    # Two quick taps on a die are two clicks: released, then back.
    point = browser.run(CENTRE_OF, "Label2")
    browser.tap_at(*point)
    browser.tap_at(*point)
    assert text(browser, "Label2") == "4", "two quick taps on a die did not release it and bring it back"


def dice_after_a_throw(browser, url, seed):
    """The dice of a first throw on a page whose browser randomness always gives seed."""
    stub = browser.cdp("Page.addScriptToEvaluateOnNewDocument", {
        "source": f"crypto.getRandomValues = (array) => array.fill({seed});"})
    browser.open(url)
    click(browser, "Command1")
    browser.cdp("Page.removeScriptToEvaluateOnNewDocument", {"identifier": stub["identifier"]})
    return [text(browser, f"Label{die}") for die in range(1, 6)]


def check_random_seed(server, open_browser):
    """The dice come from an engine seeded with the browser's own randomness, nothing else."""
    browser = open_browser()
    first = dice_after_a_throw(browser, server.url, 12345)
    assert dice_after_a_throw(browser, server.url, 12345) == first, "the same seed gave other dice"
    assert dice_after_a_throw(browser, server.url, 67890) != first, "another seed gave the same dice"


def check_double_click(server, open_browser):
    browser = open_browser()
    browser.open(server.url)
    browser.run("window.dolmixPage.feed([0.5, 0.5, 0.5, 0.5, 0.5])")
    click(browser, "Command1")
    played = browser.run("return window.dolmixPage.clickMilliseconds.length")
    browser.click_at(*browser.run(CENTRE_OF, "Label2"), clicks=2)
    # Released and brought back: two clicks, not one, and not a double click's own action.
    assert browser.run("return window.dolmixPage.clickMilliseconds.length") == played + 2, "a double click is not two clicks"
    assert text(browser, "Label2") == "4", "a double click on a die did not release it and bring it back"


# What the page fetched before it counted the board as shown, as page.js counts it: the six on die 1
# painted, the largest thing on the board and the last the first frame waits for; where the engine
# does not report that, the first paint.
FIRST_FRAME = """
return new Promise((done) => {
  const report = (shown) => done(performance.getEntriesByType('resource').map((entry) => [entry.name.split('/').pop(), entry.startTime < shown]));
  const lcp = PerformanceObserver.supportedEntryTypes.includes('largest-contentful-paint');
  new PerformanceObserver((list) => {
    const seen = list.getEntries().find((entry) => lcp ? entry.element && entry.element.classList.contains('face') : entry.name === 'first-contentful-paint');
    if (seen) report(seen.startTime);
  }).observe({ type: lcp ? 'largest-contentful-paint' : 'paint', buffered: true });
});
"""


def check_first_frame(server, open_browser):
    # A browser of its own keeps nothing from another check: this is a first visit.
    browser = open_browser()
    browser.open(server.url)
    fetched = browser.run(FIRST_FRAME)
    before = {plain_name(name) for name, early in fetched if early}
    after = {plain_name(name) for name, early in fetched if not early}
    # The six is inside the page; its file at the screen's density comes afterwards.
    six = "face-6@2x.webp" if browser.run("return devicePixelRatio") >= 2 else "face-6.webp"
    # The tab's icon the browser asks for on its own once the page has loaded, which may come first.
    assert before - {"icon-48.png"} == {"page.js"}, f"before the six was painted the page fetched {sorted(before)}"
    # Of the three engines only Chromium fetches a manifest, to offer to install the page.
    wanted = {"dolmix-core.js", "dolmix-core.wasm", six} | ({"manifest.webmanifest"} if browser.engine == "chromium" else set())
    assert wanted <= after, f"the module, the manifest or the six was not fetched after the six was painted: {sorted(after)}"
    assert browser.run("return document.querySelector('link[rel=manifest]') !== null"), "the page names no manifest"
    assert browser.run("return [...document.fonts].every((font) => font.status === 'loaded')"), "a font did not load"


def check_early_click(server, open_browser):
    browser = open_browser()
    server.delays["dolmix-core.wasm"] = 2
    try:
        browser.open(server.url, ready=False)
        click(browser, "Command1")
        assert not browser.run("return window.dolmixPage.ready()"), "the module was ready before the click"
        browser.wait_until("return window.dolmixPage.ready()")
    finally:
        server.delays.clear()
    assert text(browser, "Label6") == "1" and text(browser, "Label1") in "123456", "the early click was lost"


# Whether the browser has painted the board: the first contentful paint where it reports paints.
PAINTED = """return document.getElementById('ended') !== null &&
  (!PerformanceObserver.supportedEntryTypes.includes('paint') || performance.getEntriesByName('first-contentful-paint').length > 0);"""


def check_input_before_the_script(server, open_browser):
    """On a slow link the board shows before the page's script has come; what a person does on it
    meanwhile is played once the script and the module are in, in order, each once."""
    browser = open_browser(wait_for_load=False)
    if browser.engine == "chromium":
        browser.cdp("Network.enable", {})
        browser.cdp("Network.emulateNetworkConditions", {
            "offline": False, "latency": 1500, "downloadThroughput": -1, "uploadThroughput": -1})
    server.delays.update({"page.js": 3, "dolmix-core.wasm": 1})
    try:
        browser.open(server.url, ready=False)
        browser.wait_until(PAINTED)
        assert browser.run("return document.activeElement.id") == "Command1", "the focus is not on Heitä at the first paint"
        click(browser, "Command1")  # throws
        browser.press("F6", "space")  # to the dice, and releases die 1
        assert browser.run("return window.dolmixPage === undefined"), "the page's script came before the click and keys"
        browser.wait_until("return window.dolmixPage && window.dolmixPage.ready()", seconds=30)
    finally:
        server.delays.clear()
    played = [text(browser, "Label6"), text(browser, "Label1"), browser.run("return document.activeElement.id")]
    assert played == ["1", "", "Label1"], \
        f"after a click on Heitä, F6 and Space: throws {played[0]!r}, die 1 {played[1]!r}, focus on {played[2]}"


def check_key_as_heita_is_heard_anew(server, open_browser):
    """After the load Heitä gives the focus to the page for a moment, so that a screen reader hears
    it take the focus back: a key in that moment is Heitä's all the same."""
    browser = open_browser()
    browser.open(server.url)
    browser.wait_until("return document.activeElement === document.body", seconds=5)
    browser.press("space")
    played = [text(browser, "Label6"), browser.run("return document.activeElement.id"), browser.run("return window.dolmixPage.opened()")]
    assert played == ["1", "Command1", True], \
        f"Space as Heitä took the focus anew: throws {played[0]!r}, focus on {played[1]!r}, opened {played[2]}"


def check_no_paint_reports(server, open_browser):
    # A browser that reports no paints: the page's load stands in for the six's paint.
    browser = open_browser()
    browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": "delete globalThis.PerformanceObserver"})
    browser.open(server.url)
    browser.run("window.dolmixPage.feed([0.5, 0.5, 0.5, 0.5, 0.5])")
    click(browser, "Command1")
    assert text(browser, "Label6") == "1", "without paint reports the game did not start"
    browser.wait_until("return [...document.images].every((image) => image.complete && image.naturalWidth > 0)")


def check_ended(server, open_browser):
    browser = open_browser()
    browser.open(server.url)
    click(browser, "Command3")
    assert shows(browser, "ended"), "Lopetus did not say that the game has ended"
    click(browser, "Command1")
    assert text(browser, "Label6") == "", "the ended game still took a click"
    browser.open(server.url)
    assert not shows(browser, "ended"), "a reload did not start a new game"
    browser.run("window.dolmixPage.feed([0.5, 0.5, 0.5, 0.5, 0.5])")
    click(browser, "Command1")
    assert text(browser, "Label6") == "1", "the new game after a reload does not play"


def check_failures(server, open_browser):
    for missing in ["dolmix-core.wasm", "dolmix-core.js"]:
        browser = open_browser()
        server.missing = {missing}
        try:
            browser.open(server.url, ready=False)
            browser.wait_until("return !document.getElementById('load-failed').hidden")
        finally:
            server.missing = set()
        assert text(browser, "Text2") == "Paras tulos", f"without {missing} the board is gone"
        browser.close()
    if browser.engine != "chromium":
        return
    # A browser without WebAssembly: the page's own scripts find no such object.
    browser = open_browser()
    browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": "delete globalThis.WebAssembly"})
    browser.open(server.url, ready=False)
    browser.wait_until("return !document.getElementById('no-wasm').hidden")
    browser.close()
    # A broken draw makes the core throw; the page says so and stops.
    browser = open_browser()
    browser.open(server.url)
    browser.run("window.dolmixPage.feed([1.5])")
    click(browser, "Command1")
    assert shows(browser, "core-error"), "an exception from the core was not reported"
    assert "outside [0, 1)" in text(browser, "core-error"), "the core's own words are missing"


def check_offline_installable_and_policy(server, open_browser):
    browser = open_browser()
    browser.open(server.url)
    browser.run("return navigator.serviceWorker.ready.then(() => true)")
    browser.open(server.url)
    assert browser.run("return navigator.serviceWorker.controller !== null"), "no service worker keeps the page"
    browser.wait_until("return caches.keys().then((keys) => caches.open(keys[0])).then((cache) => cache.keys())"
                       ".then((kept) => kept.some((request) => /face-6/.test(request.url)))")
    errors = browser.errors()  # None where the engine keeps no console log
    assert not errors, f"the page logged errors: {errors}"
    if browser.engine == "chromium":
        # What Chromium asks of a page before it offers to install it, on a home screen too.
        problems = browser.cdp("Page.getInstallabilityErrors", {})["installabilityErrors"]
        problems += browser.cdp("Page.getAppManifest", {})["errors"]
        assert problems == [], f"the page cannot be installed: {problems}"
    server.stop()
    browser.open(server.url)
    browser.run("window.dolmixPage.feed([0.1, 0.3, 0.5, 0.7, 0.9])")
    click(browser, "Command1")
    assert text(browser, "Label6") == "1" and text(browser, "Label5") == "6", "the page does not play offline"


def accessible_nodes(browser):
    """What assistive technology is told: (role, name) -> (description, value, states), of the first
    node in the page's order where two have the same role and name (the best score and its caption)."""
    nodes = {}
    for node in browser.cdp("Accessibility.getFullAXTree", {})["nodes"]:
        if node.get("ignored"):
            continue
        key = (node.get("role", {}).get("value"), node.get("name", {}).get("value"))
        states = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
        nodes.setdefault(key, (node.get("description", {}).get("value"), node.get("value", {}).get("value"), states))
    return nodes


def texts_read(browser):
    """The text a screen reader reads in each grid cell, by name: its static text, in order. Orca
    reads a cell of a browser's grid by this text, not by its name."""
    nodes = browser.cdp("Accessibility.getFullAXTree", {})["nodes"]
    by_id = {node["nodeId"]: node for node in nodes}

    def text(node):
        if node.get("role", {}).get("value") == "StaticText":
            return node.get("name", {}).get("value", "")
        return "".join(text(by_id[child]) for child in node.get("childIds", []) if child in by_id)

    return {node.get("name", {}).get("value"): text(node) for node in nodes
            if node.get("role", {}).get("value") == "gridcell" and not node.get("ignored")}


def check_accessibility(server, open_browser):
    browser = open_browser()
    browser.open(server.url)
    browser.run("window.dolmixPage.feed([0.1, 0.3, 0.5, 0.7, 0.9])")
    click(browser, "Command1")
    assert text(browser, "news") == "Heitto 1: 1, 2, 4, 5, 6", f"the throw is told as {text(browser, 'news')!r}"
    click(browser, "Label2")
    nodes = accessible_nodes(browser)
    # (role, name): (description, the state that follows the game: pressed for a die, read-only for a cell)
    expected = {
        ("button", "Noppa 1, 1"): ("1", ("pressed", "false")),
        ("button", "Noppa 2, vapautettu"): ("vapautettu", ("pressed", "true")),
        ("button", "Noppa 5, 6"): ("6", ("pressed", "false")),
        ("gridcell", "Ykköset, pelaaja 1, vuorossa, ehdotus 1"): ("vuorossa, ehdotus 1", ("readonly", False)),
        ("gridcell", "Kuutoset, pelaaja 1, vuorossa, ehdotus 6"): ("vuorossa, ehdotus 6", ("readonly", False)),
        ("gridcell", "Hätävara, pelaaja 1, vuorossa, ehdotus 18"): ("vuorossa, ehdotus 18", ("readonly", False)),
        ("gridcell", "Ykköset, pelaaja 2, ei pelissä"): ("ei pelissä", ("readonly", False)),
    }
    for key, (description, (state, value)) in expected.items():
        assert key in nodes, f"no {key[0]} named {key[1]!r}"
        assert nodes[key][0] == description, f"{key[1]} tells {nodes[key][0]!r}, not {description!r}"
        assert nodes[key][2].get(state) == value, f"{key[1]} is told {state} {nodes[key][2].get(state)!r}, not {value!r}"
    assert ("toolbar", "Nopat") in nodes and ("grid", "Pöytäkirja") in nodes, "the dice or the sheet have no group"
    assert ("rowheader", "Hätävara") in nodes, "a row of the sheet has no header"
    assert nodes[("button", "Heitä")][0] == "pelaajan 1 vuoro. F6: nopat ja pöytäkirja", "Heitä does not tell whose turn it is"
    assert ("radiogroup", "Pelaajia") in nodes, "the options are no radio group"
    assert nodes[("radio", "1 pelaaja")][2].get("checked") == "true", "1 pelaaja is not told as chosen"
    assert nodes[("radio", "2 pelaajaa")][2].get("disabled"), "a disabled option is not told as disabled"
    assert ("textbox", "Paras tulos") in nodes, "the best score is no value labelled Paras tulos"
    click(browser, "Label2")  # back on the table, so that scoring is allowed again
    assert text(browser, "news") == "", "a die brought back is told as news"
    click(browser, "hv1")
    nodes = accessible_nodes(browser)
    assert nodes[("textbox", "Paras tulos")][1] == "18", "the best score's value does not follow"
    assert nodes[("gridcell", "Hätävara, pelaaja 1, kirjattu 18")][2].get("readonly"), "a scored cell is not read-only"
    assert nodes[("gridcell", "Summa, pelaaja 1, 18")], "the grand total does not speak its sum"
    # What a screen reader reads in a cell is its whole name: category, player and what it shows.
    read = texts_read(browser)
    for name in ("Hätävara, pelaaja 1, kirjattu 18", "Summa, pelaaja 1, 18", "Yläkerta, pelaaja 1, 0",
                 "Ykköset, pelaaja 1, vuorossa", "Ykköset, pelaaja 2, ei pelissä"):
        assert read.get(name) == name, f"the cell named {name!r} is read as {read.get(name)!r}"
    # No names on generic elements, which have no role to carry them.
    unnamed = browser.run("return [...document.querySelectorAll(':is(div, span, p)[aria-label]:not([role])')].map((e) => e.id)")
    assert unnamed == [], f"aria-label on elements without a role: {unnamed}"


def check_click_leaves_board(server, open_browser):
    """A mouse press that moves the focus to a control takes the keyboard off the board, as in the window."""
    browser = open_browser()
    browser.open(server.url)
    keys = browser.press
    active = "return document.activeElement.id"
    keys("F6", "Right")
    assert browser.run(active) == "Label2", f"F6 and Right put the keyboard on {browser.run(active)}"
    click(browser, "Text1")
    keys("Right")
    assert browser.run(active) == "Text1", "Right after a click on the best score moved the keyboard on the dice"
    # Back from the controls, F6 comes to the dice, on the die last visited; still on the board it would go to the sheet.
    keys("F6")
    assert browser.run(active) == "Label2", f"F6 after the click went to {browser.run(active)}, not to the dice"
    # A mouse press on a die, which never takes the focus, leaves the keyboard where it is.
    click(browser, "Label4")
    assert browser.run(active) == "Label2", "a click on a die took the keyboard from the die it was on"


def check_new_version(server, open_browser):
    """A new build's worker replaces the kept files on the next visit."""
    site = tempfile.mkdtemp(prefix="dolmix-site-")
    shutil.copytree(server.directory, site, dirs_exist_ok=True)
    copy = PageServer(site).start()
    try:
        browser = open_browser()
        browser.open(copy.url)
        browser.run("return navigator.serviceWorker.ready.then(() => true)")
        browser.wait_until("return caches.keys().then((keys) => keys.length === 1)")
        (old,) = browser.run("return caches.keys()")
        # A file under a content name never changes; the page itself is asked for again on each visit.
        # The server would send the compressed copies of the two edited files, unchanged.
        for name in ["index.html.gz", "index.html.br", "sw.js.gz", "sw.js.br"]:
            os.remove(os.path.join(site, name))
        with open(os.path.join(site, "index.html"), "a", encoding="utf-8") as file:
            file.write("<!-- the next version -->\n")
        with open(os.path.join(site, "sw.js"), encoding="utf-8") as file:
            worker = file.read()
        with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as file:
            file.write(worker.replace(old, old + "-next"))
        browser.open(copy.url)
        browser.wait_until(f"return caches.keys().then((keys) => keys.length === 1 && keys[0] === '{old}-next')")
        kept = browser.run("return caches.open(arguments[0]).then((c) => c.match('index.html')).then((r) => r.text())",
                           old + "-next")
        assert "the next version" in kept, "the new version did not replace the kept index.html"
    finally:
        copy.stop()
        shutil.rmtree(site, ignore_errors=True)


CHECKS = [check_accessibility, check_click_leaves_board, check_places, check_faces_and_colours, check_opening_look, check_phone_width, check_random_seed,
          check_double_click,
          check_first_frame, check_input_before_the_script, check_key_as_heita_is_heard_anew, check_early_click, check_no_paint_reports, check_ended,
          check_failures, check_offline_installable_and_policy, check_new_version]


# What they check, only Chromium's debugging protocol tells or sets: its accessibility tree, a
# phone's screen and touch, the page's randomness, a browser without paint reports.
CHROMIUM_ONLY = {check_accessibility, check_phone_width, check_random_seed, check_no_paint_reports}


def main():
    engine = engine_of(sys.argv)
    site = sys.argv[1]
    failed = 0
    checks = [check for check in CHECKS if engine == "chromium" or check not in CHROMIUM_ONLY]
    for check in checks:
        def attempt(open_browser):
            server = PageServer(site).start()
            try:
                check(server, open_browser)
            finally:
                server.stop()

        try:
            again_if_lost(engine, attempt, check.__name__)
            print(f"ok   {check.__name__}")
        except Exception as error:
            failed += 1
            print(f"FAIL {check.__name__}: {error}")
            if not isinstance(error, AssertionError):
                traceback.print_exc()
    print(f"page checks in {engine}: {len(checks) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
