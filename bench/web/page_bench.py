#!/usr/bin/python3
"""page_bench.py SITE: the page's figures in headless Chromium, against its targets.

- Bytes: everything the page fetched over the network on a cold visit, its service worker's
  installation included, as web/serve.py sent it (brotli where the browser takes it), at 1x and 2x.
- Lighthouse's mobile preset (simulated slow 4G, mid-range phone): medians of cold runs of the page
  and of a blank page of the same size, alternating, both from web/serve.py.
- First paint of the complete opening board (every face and font in place) against a blank static
  page of the same size: medians of cold loads, the two alternating in one Chromium run.
- Click to the changed DOM, timed by the page itself over seeded games of random clicks.
"""

import os
import random
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web", "tests"))

import lighthouse  # noqa: E402
from browser import Browser, PageServer  # noqa: E402

LOADS = int(os.environ.get("PAGE_LOADS", "15"))
AUDITS = int(os.environ.get("PAGE_AUDITS", "9"))
CLICKS = int(os.environ.get("PAGE_CLICKS", "3000"))

BLANK = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>blank</title></head>
<body style="margin:4px;background:#808080"><div style="width:327px;height:462px;margin:0 auto;background:#c0c0c0">
</div></body></html>
"""

# Put in every page before its own scripts: the first animation frame in which the fonts and the
# pictures a person sees are in; the frame is painted right after it. The faces below each die's
# six are covered at the opening and are not waited for. A blank page is complete at its first frame.
COMPLETE_FRAME = """
(() => {
  const check = (now) => {
    const seen = [...document.images].filter((image) => /face-6/.test(image.src));
    const complete = document.readyState !== 'loading' && seen.every((image) => image.complete && image.naturalWidth > 0) &&
      [...document.fonts].every((font) => font.status === 'loaded');
    if (complete) window.completeFrame = now;
    else requestAnimationFrame(check);
  };
  requestAnimationFrame(check);
})();
"""

CLICK_GAME = """
const [names, count, seed] = arguments;
let state = seed >>> 0;
const next = () => { state = (Math.imul(state, 1664525) + 1013904223) >>> 0; return state / 4294967296; };
const kinds = {};
for (let n = 0; n < count; ++n) {
  const name = names[Math.floor(next() * names.length)];
  const before = window.dolmixPage.clickMilliseconds.length;
  document.getElementById(name).click();
  const after = window.dolmixPage.clickMilliseconds;
  if (after.length > before) (kinds[name] = kinds[name] || []).push(after[after.length - 1]);
}
return kinds;
"""


def fetched_bytes(site, scale):
    server = PageServer(site).start()
    browser = Browser(scale=scale)
    try:
        browser.open(server.url)
        browser.wait_until("return navigator.serviceWorker.controller !== null || "
                           "navigator.serviceWorker.ready.then(() => caches.keys()).then((k) => k.length > 0)")
        browser.wait_until("return caches.keys().then((keys) => caches.open(keys[0])).then((cache) => cache.keys())"
                           f".then((kept) => kept.some((r) => r.url.includes('{'face-6@2x.' if scale == 2 else 'face-6.'}')))")
    finally:
        browser.close()
        server.stop()
    # A 304 answer carries no body: the browser already had the file.
    sent = [(name, size) for name, status, size in server.sent if status == 200]
    return sum(size for _, size in sent), sorted({name for name, _ in sent})


def cold_paint(browser, url):
    browser.driver.execute_cdp_cmd("Network.clearBrowserCache", {})
    browser.driver.execute_cdp_cmd("Storage.clearDataForOrigin", {"origin": url.rstrip("/"), "storageTypes": "all"})
    browser.driver.get("about:blank")
    browser.driver.get(url)
    browser.wait_until("return window.completeFrame !== undefined")
    return browser.run("return window.completeFrame")


def first_paints(site):
    blank_dir = tempfile.mkdtemp(prefix="dolmix-blank-")
    with open(os.path.join(blank_dir, "index.html"), "w", encoding="utf-8") as file:
        file.write(BLANK)
    page_server = PageServer(site).start()
    blank_server = PageServer(blank_dir).start()
    browser = Browser()
    browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": COMPLETE_FRAME})
    page, blank = [], []
    try:
        for _ in range(LOADS):
            page.append(cold_paint(browser, page_server.url))
            blank.append(cold_paint(browser, blank_server.url))
    finally:
        browser.close()
        page_server.stop()
        blank_server.stop()
    return page, blank


def click_times(site):
    server = PageServer(site).start()
    browser = Browser()
    try:
        browser.open(server.url)
        names = ["Command1"] * 4 + ["Label1", "Label2", "Label3", "Label4", "Label5"] + \
                ["ykk", "kak", "kol", "nel", "vii", "kuu", "ks1", "ns1", "tk1", "ls1", "ps1", "dx1", "hv1",
                 "yk2", "ks2", "Option2", "Option3", "Command2"]
        return browser.run(CLICK_GAME, names, CLICKS, 20261213)
    finally:
        browser.close()
        server.stop()


def audits(site):
    page_server = PageServer(site).start()
    blank_server = PageServer(lighthouse.blank_site()).start()
    page, blank = [], []
    try:
        for _ in range(AUDITS):
            page.append(lighthouse.summary(lighthouse.audit(page_server.url)))
            blank.append(lighthouse.summary(lighthouse.audit(blank_server.url)))
    finally:
        page_server.stop()
        blank_server.stop()
    return page, blank


def print_audits(site):
    page, blank = audits(site)
    median = lambda runs, key: statistics.median(run[key] for run in runs)  # noqa: E731
    print(f"Lighthouse, mobile preset, median of {AUDITS} cold runs each, alternating:")
    for name, target in [("performance", 99), ("accessibility", 100), ("best-practices", 100), ("seo", 100)]:
        scores = [run["scores"][name] for run in page]
        print(f"  {name}: {statistics.median(scores)} (range {min(scores)}-{max(scores)}, target {target})")
    print(f"  failing audits: {sorted({name for run in page for name in run['failing']}) or 'none'}")
    for key, label, target in [("fcp", "first contentful paint", 1.15), ("lcp", "largest contentful paint", 1.5)]:
        ratio = median(page, key) / median(blank, key)
        print(f"  {label}: page {median(page, key):.0f} ms (range {min(r[key] for r in page):.0f}-"
              f"{max(r[key] for r in page):.0f}), blank {median(blank, key):.0f} ms, ratio {ratio:.2f}"
              f" (target <= {target}) {'met' if ratio <= target else 'MISSED'}")
    before = median(page, "bytes_before_paint")
    print(f"  bytes requested before the first paint Chromium made: {before / 1000:.1f} KB"
          f" (target <= 110 KB) {'met' if before <= 110000 else 'MISSED'}; in the whole run"
          f" {median(page, 'bytes') / 1000:.1f} KB")


def main():
    site = sys.argv[1]
    print("page bytes fetched on a cold visit as the server sent them (service worker included):")
    for scale, target in [(1, 200), (2, 250)]:
        total, files = fetched_bytes(site, scale)
        print(f"  {scale}x: {total / 1000:.1f} KB in {len(files)} files (target <= {target} KB)"
              f" {'met' if total <= target * 1000 else 'MISSED'}")
    print_audits(site)
    page, blank = first_paints(site)
    page_median, blank_median = statistics.median(page), statistics.median(blank)
    ratio = page_median / blank_median
    print(f"first frame of the complete board, median of {LOADS} cold loads each, alternating in one Chromium run:")
    print(f"  complete opening board {page_median:.1f} ms (range {min(page):.1f}-{max(page):.1f})")
    print(f"  blank page of the same size {blank_median:.1f} ms (range {min(blank):.1f}-{max(blank):.1f})")
    print(f"  ratio {ratio:.2f} (target <= 1.25) {'met' if ratio <= 1.25 else 'MISSED'}")
    kinds = click_times(site)
    every = [t for times in kinds.values() for t in times]
    print(f"click to changed DOM, timed in the page, {len(every)} clicks of a seeded random game:")
    groups = {"throw (Heitä)": ["Command1"], "a die": [f"Label{d}" for d in range(1, 6)],
              "new game": ["Command2"], "an option": ["Option2", "Option3"]}
    groups["a cell"] = [name for name in kinds if name not in sum(groups.values(), [])]
    for label, names in groups.items():
        times = [t for name in names for t in kinds.get(name, [])]
        if times:
            print(f"  {label}: median {statistics.median(times) * 1000:.0f} us, max {max(times) * 1000:.0f} us"
                  f" ({len(times)} clicks)")
    median = statistics.median(every)
    print(f"  all: median {median * 1000:.0f} us (target <= 2 ms) {'met' if median <= 2 else 'MISSED'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
