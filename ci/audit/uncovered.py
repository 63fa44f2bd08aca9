#!/usr/bin/env python3
"""Reads gcovr's JSON report of the core, made with the core's folder as its root, and prints its
line and branch figures and every line or branch not taken. Each of those must be explained in the
exceptions file, which names a line by its file, relative to that folder as the report and the
core's includes name it, and by its code as written, so that edits elsewhere in the file do not
move it:

    play/game.cpp: if (state_.playerCount == 0) {  # why no test can take its other side

Exits 1 if a line or branch not taken is not explained, or if an explained one is now taken."""
import json
import os
import sys

from explained import read_explained


def read_exceptions(path):
    form = "FILE: CODE  # WHY"
    exceptions = {}
    for number, where, reason in read_explained(path, form):
        file, _, code = where.partition(": ")
        if not code.strip():
            sys.exit(f"{path}:{number}: expected '{form}'")
        exceptions[(file.strip(), code.strip())] = reason
    return exceptions


def not_taken(report, root):
    """Yields (file, line number, code, what was not taken) and counts the figures; the report's
    file names are relative to root."""
    figures = {"lines": 0, "lines taken": 0, "branches": 0, "branches taken": 0}
    found = []
    for entry in report["files"]:
        with open(os.path.join(root, entry["file"]), encoding="utf-8") as source:
            code = source.read().split("\n")
        for line in entry["lines"]:
            if line.get("gcovr/noncode") or line.get("gcovr/excluded"):
                continue
            branches = line["branches"]
            missed = sum(1 for branch in branches if branch["count"] == 0)
            figures["lines"] += 1
            figures["lines taken"] += line["count"] > 0
            figures["branches"] += len(branches)
            figures["branches taken"] += len(branches) - missed
            if line["count"] == 0:
                what = "line never run"
            elif missed:
                what = f"{missed} of {len(branches)} branches never taken"
            else:
                continue
            number = line["line_number"]
            found.append((entry["file"], number, code[number - 1].strip(), what))
    return figures, found


def percent(part, whole):
    return f"{100.0 * part / whole:.1f} %" if whole else "none"


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: uncovered.py GCOVR_JSON EXCEPTIONS ROOT")
    with open(sys.argv[1], encoding="utf-8") as report:
        figures, found = not_taken(json.load(report), sys.argv[3])
    exceptions = read_exceptions(sys.argv[2])
    print(f"coverage: {sys.argv[3]}/: lines {figures['lines taken']} of {figures['lines']} "
          f"({percent(figures['lines taken'], figures['lines'])}), branches {figures['branches taken']} "
          f"of {figures['branches']} ({percent(figures['branches taken'], figures['branches'])})")
    unexplained = 0
    used = set()
    for file, number, code, what in found:
        reason = exceptions.get((file, code))
        if reason is None:
            unexplained += 1
            print(f"coverage: UNEXPLAINED {file}:{number}: {what}: {code}")
        else:
            used.add((file, code))
            print(f"coverage: {file}:{number}: {what}: {reason}")
    stale = [key for key in exceptions if key not in used]
    for file, code in stale:
        print(f"coverage: STALE exception, taken now or gone: {file}: {code}")
    print(f"coverage: {len(found)} lines with something not taken, {len(found) - unexplained} explained, "
          f"{unexplained} unexplained; {len(stale)} stale exceptions")
    return 1 if unexplained or stale else 0


if __name__ == "__main__":
    sys.exit(main())
