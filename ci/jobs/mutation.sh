#!/bin/sh
# Mutation testing of the core: single-point mutants of the rule sources of core/board/ and core/play/
# (a comparison, an integer constant, a condition, or a statement that changes the board or the
# state), each written into a copy of the sources in build-mutation/src/, rebuilt incrementally
# in build-mutation/tree/ and put to the core's readable tests: the core scenario files, the
# pattern table, the core and runner tests. By default a fixed sample of MUTANTS (100) is run;
# MUTANTS=all runs every mutant. Prints every survivor and the kill rate; exits non-zero if a
# survivor is not in tests/equivalent-mutants.txt or an entry there is killed.
set -eu
cd "$(dirname "$0")/../.."
# shellcheck source=tools/packages.sh
. tools/packages.sh
# shellcheck disable=SC2086
tools/install-deps $build_packages python3

mutants=${MUTANTS:-100}
[ "$mutants" = all ] && mutants=0
python3 ci/audit/mutate.py --sample "$mutants"
