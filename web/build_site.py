#!/usr/bin/python3
"""build_site.py STAGE PAGE ASSETS SITE: the page's folder as a host serves it, written afresh.

STAGE holds what the build made (index.html, board.css, the subset fonts, the module), PAGE the
hand-written files and ASSETS the drawn pictures. Into SITE go:
- index.html with its style sheet inside it, allowed by its hash in the page's policy, the two
  fonts inside the sheet and the six at 1x inside the page, so that the first frame waits for no
  second request; the small script that keeps what a person does until the page's own script is
  running, inside it too and allowed by its hash, so that nothing waits for it;
- the faces at the size the board shows them, once and twice over, as WebP that no eye tells from
  the drawn picture (checked by its signal-to-noise ratio) and as PNG for a browser without WebP;
- every file but index.html, the manifest and the service worker under a name made of its
  content, so that a host may let browsers keep it for good;
- sw.js listing what it keeps, and gzip and brotli copies of every text file and of the module.
"""

import base64
import gzip
import hashlib
import io
import math
import os
import re
import shutil
import subprocess
import sys

import brotli
from PIL import Image, ImageChops

# Kept under their own names: a browser asks for them again and is told whether they changed.
FIXED_NAMES = {"index.html", "manifest.webmanifest", "sw.js"}
COMPRESSED = {".html", ".js", ".wasm", ".webmanifest", ".css", ".svg", ".json"}
# Lossy WebP at this quality keeps the faces' grain and highlights as drawn at a third of the bytes
# of near-lossless, which matters most for the six the page carries inside it.
FACE_QUALITY = "90"
# A face must stay this close to the drawn picture (peak signal to noise, dB): at quality 90 the
# faces measure 33-35, and a slip in the encoder or its settings that blurs or shifts colour falls
# below.
FACE_PSNR_FLOOR = 32.0


def content_name(name, data):
    stem, ext = os.path.splitext(name)
    return f"{stem}.{hashlib.sha256(data).hexdigest()[:10]}{ext}"


def replace_names(text, renames):
    """Every whole file name in text replaced by its content name; face-6.png never inside face-6.png.gz."""
    pattern = re.compile(r"(?<![\w.@-])(" + "|".join(map(re.escape, sorted(renames, key=len, reverse=True))) +
                         r")(?![\w.@-])")
    return pattern.sub(lambda match: renames[match.group(1)], text)


def face_size(css):
    """The shown size of a face, as the design table put it into the style sheet for Image6."""
    match = re.search(r"#Image6\{[^}]*width:(\d+)px;height:(\d+)px", css)
    if not match:
        sys.exit("build_site.py: board.css gives no size for Image6")
    return int(match.group(1)), int(match.group(2))


def png_bytes(image):
    out = io.BytesIO()
    image.save(out, "PNG", optimize=True)
    return out.getvalue()


def webp_bytes(png, options):
    result = subprocess.run(["cwebp", "-quiet", *options, "-metadata", "none", "-o", "-", "--", "-"],
                            input=png, capture_output=True, check=True)
    return result.stdout


LOSSLESS = ["-lossless", "-z", "9"]


def psnr(drawn, packed):
    """Peak signal to noise of packed against drawn, in dB, over the three channels."""
    histogram = ImageChops.difference(drawn, packed).histogram()
    squared = sum(count * (level % 256) ** 2 for level, count in enumerate(histogram))
    mean = squared / (drawn.width * drawn.height * 3)
    return math.inf if mean == 0 else 10 * math.log10(255 ** 2 / mean)


def faces(assets, size):
    """face-N.png, face-N@2x.png, face-N.webp and face-N@2x.webp at the shown size and twice it."""
    files = {}
    width, height = size
    for face in range(1, 7):
        for suffix, scale in [("", 1), ("@2x", 2)]:
            with Image.open(os.path.join(assets, f"face-{face}{suffix}.png")) as drawn:
                image = drawn.convert("RGB").resize((width * scale, height * scale), Image.LANCZOS)
            png = png_bytes(image)
            webp = webp_bytes(png, ["-q", FACE_QUALITY, "-m", "6", "-sharp_yuv"])
            # The promise made above, kept whatever cwebp a machine has.
            with Image.open(io.BytesIO(webp)) as packed:
                ratio = psnr(image, packed.convert("RGB"))
            if ratio < FACE_PSNR_FLOOR:
                sys.exit(f"build_site.py: face {face}{suffix} as WebP is {ratio:.1f} dB from the drawn picture,"
                         f" under {FACE_PSNR_FLOOR}")
            files[f"face-{face}{suffix}.png"] = png
            files[f"face-{face}{suffix}.webp"] = webp
    return files


# What a file inside the page is declared as.
INLINE_TYPES = {".webp": "image/webp", ".png": "image/png", ".woff2": "font/woff2"}


def inline_files(text, files):
    """Every `inline:NAME` in text made the file itself, as a data: address."""
    def data(match):
        name = match.group(1)
        return f"data:{INLINE_TYPES[os.path.splitext(name)[1]]};base64,{base64.b64encode(files[name]).decode()}"
    return re.sub(r"inline:([\w.@-]+)", data, text)


def read(path):
    with open(path, "rb") as file:
        return file.read()


def main():
    stage, page, assets, site = sys.argv[1:5]
    html = read(os.path.join(stage, "index.html")).decode()
    css = read(os.path.join(stage, "board.css")).decode()

    files = {name: read(os.path.join(stage, name)) for name in ["dolmix-core.wasm", "dolmix-core.js"]}
    files.update({name: read(os.path.join(page, name)) for name in ["page.js", "manifest.webmanifest"]})
    files.update({f"icon-{side}.png": read(os.path.join(assets, f"icon-{side}.png")) for side in [48, 64, 128]})
    # The large icon that browsers fetch for the manifest: as PNG it is a third of a visit's bytes.
    with Image.open(os.path.join(assets, "icon-256.png")) as icon:
        files["icon-256.webp"] = webp_bytes(png_bytes(icon.convert("RGB")), LOSSLESS)
    files.update(faces(assets, face_size(css)))

    # Content names, the module first: its loader names it, and the loader's own name follows from that.
    renames = {}
    for name in sorted(files, key=lambda n: (n == "dolmix-core.js", n)):
        if name in FIXED_NAMES:
            continue
        if name == "dolmix-core.js":
            loader = files[name].decode()
            assert loader.count('"dolmix-core.wasm"') == 1, "the loader no longer names its module once"
            files[name] = loader.replace('"dolmix-core.wasm"', f'"{renames["dolmix-core.wasm"]}"').encode()
        renames[name] = content_name(name, files[name])
    manifest = replace_names(files.pop("manifest.webmanifest").decode(), renames)
    # The sheet inside the page, allowed by the hash of the text it ends up with; a </style> in it
    # would end it early, and the sheet has none.
    fonts = {name: read(os.path.join(stage, name)) for name in ["dejavu-sans.woff2", "dejavu-sans-bold.woff2"]}
    css = replace_names(inline_files(css, fonts), renames)
    assert "</style" not in css
    link = '<link rel="stylesheet" href="board.css">'
    assert html.count(link) == 1 and html.count("style-src 'self'") == 1
    style_hash = base64.b64encode(hashlib.sha256(css.encode()).digest()).decode()
    html = replace_names(inline_files(html, files), renames).replace(link, f"<style>{css}</style>")
    html = html.replace("style-src 'self'", f"style-src 'sha256-{style_hash}'")
    early = read(os.path.join(page, "early.js")).decode()
    tag = '<script src="early.js"></script>'
    assert "</script" not in early and html.count(tag) == 1 and html.count("script-src 'self'") == 1
    early_hash = base64.b64encode(hashlib.sha256(early.encode()).digest()).decode()
    html = html.replace(tag, f"<script>{early}</script>")
    html = html.replace("script-src 'self'", f"script-src 'self' 'sha256-{early_hash}'")
    named = {renames[name]: data for name, data in files.items()}
    named["manifest.webmanifest"] = manifest.encode()
    named["index.html"] = html.encode()

    # The service worker keeps every file but the pictures, of which it keeps only those the page
    # shows at its screen's density; its version is a hash of every file.
    listing = "".join(f"{name}:{hashlib.sha256(named[name]).hexdigest()}\n" for name in sorted(named))
    kept = ", ".join(f"'{name}'" for name in sorted(named) if not re.match(r"(face|icon)-", name))
    worker = read(os.path.join(page, "sw.js.in")).decode()
    worker = worker.replace("@PAGE_VERSION@", hashlib.sha256(listing.encode()).hexdigest()[:16])
    named["sw.js"] = worker.replace("@PAGE_FILES@", kept).encode()

    shutil.rmtree(site, ignore_errors=True)
    os.makedirs(site)
    for name, data in sorted(named.items()):
        variants = {name: data}
        if os.path.splitext(name)[1] in COMPRESSED:
            # No time or name inside, so that two builds give the same bytes.
            variants[name + ".gz"] = gzip.compress(data, 9, mtime=0)
            variants[name + ".br"] = brotli.compress(data, quality=11)
        for variant, content in variants.items():
            if variant == name or len(content) < len(data):
                with open(os.path.join(site, variant), "wb") as file:
                    file.write(content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
