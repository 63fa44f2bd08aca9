"""Reads a committed list of things the checks leave as they are, each with the reason why: one
entry a line, WHAT  # WHY, with blank lines and comment lines (starting with #) between them."""
import sys


def read_explained(path, form):
    """(line number, what, why) for each entry; stops with the expected form at a malformed one."""
    entries = []
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            what, _, why = line.rpartition("  # ")
            if not what.strip() or not why.strip():
                sys.exit(f"{path}:{number}: expected '{form}'")
            entries.append((number, what, why.strip()))
    return entries
