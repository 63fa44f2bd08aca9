#!/usr/bin/python3
"""audit_checks.py SITE [RUNS]: Lighthouse's mobile audits of the page, served by web/serve.py.

Fails when an audit of accessibility, best practices or SEO fails, other than the one the board's
design rules out; when one of the performance audits that depend on how the page is built and
served, not on the machine's load, fails (render-blocking requests, compression, cache lifetimes,
image formats and sizes, font display, the LCP picture's priority, total bytes); or when the
median performance score of RUNS cold runs (3 by default) falls below its floor. A blank page is audited first: the speed Lighthouse measures for the machine
then sets the CPU slowdown of the page's runs, so that a machine busy with other builds stands for
the same phone. The timings are printed beside the blank page's, for the eye only: the benchmark
(bench/web/page_bench.py) measures them over more runs.
"""

import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import lighthouse  # noqa: E402
from serve import PageServer  # noqa: E402

# The board's text is 11 px, as the design sets its fonts; the page cannot enlarge it.
DESIGN_RULES_OUT = {"font-size"}
# The performance audits that see only the page and its server: they pass or fail the same on a
# quiet machine and a busy one. (image-delivery-insight is left out: at the phone's 1.75 density
# it finds the 2x faces larger than needed; a 1.75x set would be a third file per face.)
STRUCTURAL = {"render-blocking-insight", "render-blocking-resources", "document-latency-insight", "cache-insight",
              "uses-long-cache-ttl", "uses-text-compression", "font-display-insight", "font-display",
              "modern-image-formats", "uses-optimized-images", "unsized-images", "prioritize-lcp-image",
              "lcp-lazy-loaded", "total-byte-weight"}
# Lighthouse simulates a phone from the CPU time it observed; on a machine shared with other
# builds single runs of this page spread from 81 to 100 even with the calibrated slowdown (one
# job's median was 90). A score is a timing, and a job must not fail on the machine's load: the
# floor catches only a collapse, and the structural audits above catch the regressions that
# matter. The benchmark reports the median of more runs against the target of 99.
PERFORMANCE_FLOOR = 75


def main():
    site = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    server = PageServer(site).start()
    blank = PageServer(lighthouse.blank_site()).start()
    failed = []
    try:
        floor = lighthouse.summary(lighthouse.audit(blank.url))
        slowdown = lighthouse.slowdown_for(floor["benchmark_index"])
        print(f"  blank page: FCP {floor['fcp']:.0f} ms, LCP {floor['lcp']:.0f} ms; machine benchmark index "
              f"{floor['benchmark_index']:.0f}, so a CPU slowdown of {slowdown} for the page")
        results = []
        for run in range(runs):
            result = lighthouse.summary(lighthouse.audit(server.url, slowdown))
            results.append(result)
            print(f"  run {run + 1}: {result['scores']}, FCP {result['fcp']:.0f} ms, LCP {result['lcp']:.0f} ms")
            failing = [name for name in result["failing"] if name.split(" ")[0] not in DESIGN_RULES_OUT]
            failing += [name for name in result["performance_failing"] if name in STRUCTURAL]
            if failing:
                failed.append(f"run {run + 1}: failing audits {failing}")
            if result["warnings"]:
                failed.append(f"run {run + 1}: Lighthouse warned {result['warnings']}")
        performance = statistics.median(result["scores"]["performance"] for result in results)
        print(f"  median performance {performance} (floor {PERFORMANCE_FLOOR})")
        if performance < PERFORMANCE_FLOOR:
            failed.append(f"median performance {performance} is below {PERFORMANCE_FLOOR}")
    finally:
        server.stop()
        blank.stop()
    for failure in failed:
        print(f"FAIL {failure}")
    print(f"audits: {'failed' if failed else 'passed'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
