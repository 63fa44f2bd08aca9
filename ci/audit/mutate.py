#!/usr/bin/env python3
"""Mutation testing of the core: every single-point mutant of the rule sources (see mutants.py),
one at a time, in a copy of the source tree, rebuilt incrementally and put to the core's readable
tests. Prints each survivor and the kill rate; exits 1 if a survivor is not in the file of
equivalent mutants, or if an entry there is killed or no longer made.

    mutate.py [--sample N] [--list] [--match TEXT] [--build DIR]

--sample N puts only a fixed N of the mutants to the tests: the N whose names hash lowest, so
that the same ones are chosen on every machine and a new mutant joins the sample only by that
rule. --list prints the mutants and runs nothing; --match runs only those whose description
holds TEXT (the stale check then covers only those)."""
import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import time

from explained import read_explained
from mutants import file_mutants

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
# The rule code, in the core's folder and named as its includes name it, which is how the file of
# equivalent mutants names it too. The headers that the window includes too are left out: a mutant
# there would rebuild the whole window for each run of the tests.
CORE = "core"
SOURCES = ["board/board.cpp", "play/game.cpp", "play/hold.cpp", "play/score.cpp", "play/throw.cpp",
           "play/patterns.h", "play/scoring.h"]
EQUIVALENTS = "tests/equivalent-mutants.txt"
TARGETS = ["core-tests"]
TESTS = r"^(scenario\.core\.|core\.|runner\.)"
TEST_SECONDS = 20  # a mutant that loops for ever is killed by this


def sync_copy(copy):
    """Makes copy/ hold the worktree's sources. A file is written only when its content differs,
    then with a fresh time, so that the build sees it changed even if a mutant left there by an
    interrupted run was newer than the build."""
    skip = shutil.ignore_patterns(".git", "build*")
    for directory, subdirectories, files in os.walk(ROOT):
        relative = os.path.relpath(directory, ROOT)
        ignored = skip(directory, subdirectories + files)
        subdirectories[:] = [d for d in subdirectories if d not in ignored]
        os.makedirs(os.path.join(copy, relative), exist_ok=True)
        for name in files:
            if name in ignored:
                continue
            source = os.path.join(directory, name)
            target = os.path.join(copy, relative, name)
            with open(source, "rb") as original:
                content = original.read()
            if os.path.exists(target):
                with open(target, "rb") as current:
                    if current.read() == content:
                        continue
            with open(target, "wb") as out:
                out.write(content)
            shutil.copymode(source, target)


def run(command, log, timeout=None):
    """Runs a command with its output in log; True if it succeeded."""
    with open(log, "w") as out:
        try:
            return subprocess.run(command, stdout=out, stderr=subprocess.STDOUT, timeout=timeout).returncode == 0
        except subprocess.TimeoutExpired:
            return False


def read_equivalents(path):
    form = "FILE: CODE  ->  MUTATED CODE  # WHY"
    equivalents = {}
    for number, where, reason in read_explained(path, form):
        file, _, change = where.partition(": ")
        original, _, mutated = change.partition("  ->  ")
        if not (file and original.strip() and mutated.strip()):
            sys.exit(f"{path}:{number}: expected '{form}'")
        equivalents[(file, original.strip(), mutated.strip())] = reason
    return equivalents


def sample_of(all_mutants, size):
    def weight(mutant):
        return hashlib.sha256("\n".join(mutant[0].key()).encode()).hexdigest()
    chosen = set(id(m) for m in sorted(all_mutants, key=weight)[:size])
    return [m for m in all_mutants if id(m) in chosen]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sample", type=int, default=0)
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--match", default="", help="only the mutants whose description holds this")
    parser.add_argument("--build", default=os.path.join(ROOT, "build-mutation"))
    options = parser.parse_args()

    originals = {}
    all_mutants = []
    for path in SOURCES:
        with open(os.path.join(ROOT, CORE, path), encoding="utf-8") as source:
            originals[path] = source.read()
        all_mutants += list(file_mutants(path, originals[path]))
    if options.match:
        all_mutants = [m for m in all_mutants if options.match in m[0].describe()]
    if options.list:
        for mutant, _ in all_mutants:
            print(mutant.describe())
        return 0
    chosen = sample_of(all_mutants, options.sample) if options.sample else all_mutants
    equivalents = read_equivalents(os.path.join(ROOT, EQUIVALENTS))

    start = time.monotonic()
    copy = os.path.join(options.build, "src")
    tree = os.path.join(options.build, "tree")
    logs = os.path.join(options.build, "logs")
    os.makedirs(logs, exist_ok=True)
    sync_copy(copy)
    # A plain unoptimised build compiles fastest. The asserts and the standard library's own
    # checks stay on, so that an index one past the end stops the tests instead of reading on.
    # No compiler cache.
    os.environ.pop("CMAKE_CXX_COMPILER_LAUNCHER", None)
    build = ["cmake", "--build", tree, "-j2", "--target"] + TARGETS
    tests = ["ctest", "--test-dir", tree, "-j2", "-R", TESTS, "--timeout", str(TEST_SECONDS), "--stop-on-failure"]
    if not (run(["cmake", "-S", copy, "-B", tree, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=None",
                 "-DCMAKE_CXX_FLAGS=-O0 -g0 -D_GLIBCXX_ASSERTIONS"], os.path.join(logs, "configure.log"))
            and run(build, os.path.join(logs, "build.log"))):
        print(f"FAIL: the mutation build failed; see {logs}")
        return 1
    if not run(tests, os.path.join(logs, "tests.log")):
        print(f"FAIL: the unmutated tests fail; see {logs}/tests.log")
        return 1
    print(f"mutation: {len(all_mutants)} mutants of {len(SOURCES)} files; putting {len(chosen)} to the tests "
          f"(built in {time.monotonic() - start:.0f} s)", flush=True)

    killed, stillborn, equivalent, survived = 0, 0, 0, 0
    seen_equivalents = set()
    try:
        for done, (mutant, mutated_line) in enumerate(chosen):
            if done and done % 50 == 0:
                print(f"mutation: {done} of {len(chosen)} run, {time.monotonic() - start:.0f} s", flush=True)
            target = os.path.join(copy, CORE, mutant.file)
            lines = originals[mutant.file].split("\n")
            lines[mutant.line - 1] = mutated_line
            with open(target, "w", encoding="utf-8") as out:
                out.write("\n".join(lines))
            if not run(build, os.path.join(logs, "mutant-build.log")):
                stillborn += 1
            elif not run(tests, os.path.join(logs, "mutant-tests.log"), timeout=10 * TEST_SECONDS):
                killed += 1
            elif mutant.key() in equivalents:
                equivalent += 1
                seen_equivalents.add(mutant.key())
                print(f"mutation: equivalent {mutant.describe()}  # {equivalents[mutant.key()]}", flush=True)
            else:
                survived += 1
                print(f"mutation: SURVIVED {mutant.describe()}", flush=True)
            with open(target, "w", encoding="utf-8") as out:
                out.write(originals[mutant.file])
    finally:
        sync_copy(copy)

    chosen_keys = {mutant.key() for mutant, _ in chosen}
    all_keys = {mutant.key() for mutant, _ in all_mutants}
    stale = [key for key in equivalents
             if key not in seen_equivalents and (key in chosen_keys or key not in all_keys)]
    for file, original, mutated in stale:
        print(f"mutation: STALE equivalent, killed or no longer made: {file}: {original}  ->  {mutated}")
    viable = len(chosen) - stillborn
    judged = viable - equivalent
    rate = f"{100.0 * killed / judged:.1f} %" if judged else "none"
    print(f"mutation: {len(chosen)} mutants: {stillborn} did not compile, {killed} killed, "
          f"{equivalent} equivalent, {survived} survived; kill rate {killed} of {judged} ({rate}), "
          f"{killed} of {viable} counting the equivalent ones; {time.monotonic() - start:.0f} s")
    return 1 if survived or stale else 0


if __name__ == "__main__":
    sys.exit(main())
