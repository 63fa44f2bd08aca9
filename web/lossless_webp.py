#!/usr/bin/python3
"""lossless_webp.py IN OUT: the same picture, pixel for pixel, in a format that packs it tighter.

The large icon that browsers fetch for the page's manifest is a third of the page's bytes as PNG.
"""

import sys

from PIL import Image

Image.open(sys.argv[1]).convert("RGB").save(sys.argv[2], lossless=True, quality=100, method=6)
