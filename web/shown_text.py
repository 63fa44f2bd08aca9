#!/usr/bin/python3
"""shown_text.py PAGE OUT: every character the page's body can show, for the font subset.

The text between its tags and the values of its text boxes, with the digits the game writes;
names of tags, attributes and styles need no glyphs, and leaving them out halves the fonts.
"""

import html
import re
import sys

with open(sys.argv[1], encoding="utf-8") as page:
    body = page.read().split("<body>", 1)[1]
shown = re.sub(r"<[^>]*>", "", body) + "".join(re.findall(r'value="([^"]*)"', body)) + "0123456789"
with open(sys.argv[2], "w", encoding="utf-8") as out:
    out.write("".join(sorted(set(html.unescape(shown)) - set("\n"))))
