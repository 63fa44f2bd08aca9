"""Lighthouse (pinned in tools/lighthouse, installed by tools/install-lighthouse) run on Debian's
Chromium against a page served by web/serve.py, with its default mobile preset: a mid-range phone
on a simulated slow 4G link."""

import json
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CLI = os.path.join(HERE, "..", "..", "build-web", "lighthouse", "node_modules", "lighthouse", "cli", "index.js")
CATEGORIES = ["performance", "accessibility", "best-practices", "seo"]
CHROME_FLAGS = ("--headless=new --no-sandbox --disable-gpu --disable-background-networking --disable-component-update "
                "--disable-sync --no-first-run --disable-dev-shm-usage")

# The floor a page is measured against: the board's size and background, one word of text so that
# something contentful is painted, served the same way as the page.
BLANK = """<!DOCTYPE html><html lang="fi"><head><meta charset="utf-8"><meta name="viewport" content="width=335">
<title>Dolmix</title><meta name="description" content="Tyhjä sivu"></head>
<body style="margin:4px;background:#808080"><main style="width:327px;height:462px;margin:0 auto;background:#c0c0c0">
Dolmix</main></body></html>
"""


def blank_site():
    folder = tempfile.mkdtemp(prefix="dolmix-blank-")
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as file:
        file.write(BLANK)
    return folder


# Lighthouse's mobile preset slows the CPU it observed fourfold, which it calibrates for a desktop
# of about this benchmark index; a machine busy with other builds scores far lower.
REFERENCE_BENCHMARK_INDEX = 1500


def slowdown_for(benchmark_index):
    """The CPU slowdown that makes a machine of this benchmark index stand for the same phone, as
    Lighthouse's own warning about slow machines advises: never more than its 4, never below 1."""
    return round(min(4.0, max(1.0, 4.0 * benchmark_index / REFERENCE_BENCHMARK_INDEX)), 2)


def audit(url, cpu_slowdown=None):
    """One cold Lighthouse run; its report as a dict."""
    with tempfile.TemporaryDirectory(prefix="dolmix-lighthouse-") as folder:
        report = os.path.join(folder, "report.json")
        throttling = [f"--throttling.cpuSlowdownMultiplier={cpu_slowdown}"] if cpu_slowdown else []
        command = ["node", CLI, url, "--quiet", "--output=json", f"--output-path={report}",
                   f"--only-categories={','.join(CATEGORIES)}", f"--chrome-flags={CHROME_FLAGS}", *throttling]
        environment = {**os.environ, "CHROME_PATH": "/usr/bin/chromium"}
        # On a busy machine Lighthouse now and then loses its own trace of the load (NO_NAVSTART)
        # and gives no report; that says nothing of the page, and a second try does.
        if subprocess.run(command, env=environment, timeout=300).returncode != 0:
            subprocess.run(command, env=environment, timeout=300, check=True)
        with open(report, encoding="utf-8") as file:
            return json.load(file)


def summary(report):
    """Scores (0-100), the simulated timings, and the bytes fetched before the first paint Chromium
    actually made in the run and in all."""
    scores = {name: round(report["categories"][name]["score"] * 100) for name in CATEGORIES}
    metrics = report["audits"]["metrics"]["details"]["items"][0]
    requests = report["audits"]["network-requests"]["details"]["items"]
    painted = metrics["observedFirstContentfulPaint"]
    failing = sorted(f"{ref['id']} ({name})" for name in CATEGORIES for ref in report["categories"][name]["auditRefs"]
                     if ref["weight"] > 0 and report["audits"][ref["id"]]["score"] is not None
                     and report["audits"][ref["id"]]["score"] < 1 and name != "performance")
    return {
        "scores": scores,
        "fcp": metrics["firstContentfulPaint"],
        "lcp": metrics["largestContentfulPaint"],
        "bytes_before_paint": sum(r.get("transferSize", 0) for r in requests if r["networkRequestTime"] < painted),
        "bytes": sum(r.get("transferSize", 0) for r in requests),
        "failing": failing,
        "performance_failing": sorted(ref["id"] for ref in report["categories"]["performance"]["auditRefs"]
                                      if report["audits"][ref["id"]]["scoreDisplayMode"] == "metricSavings"
                                      and report["audits"][ref["id"]]["score"] is not None
                                      and report["audits"][ref["id"]]["score"] < 1),
        "benchmark_index": report["environment"]["benchmarkIndex"],
        "warnings": report.get("runWarnings", []),
    }
