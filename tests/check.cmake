# The game's promises, checked after every click of seeded random play; the shrinker shown at
# work on a state that takes several turns to reach; and the determinism signature.
add_test(NAME check.randomplay COMMAND dolmix-randomplay --seed 1 --clicks 100000)

# Reaching a bonus takes at least three scored turns; random play gets there after hundreds of
# clicks, and the shrinker must cut that down to a handful that the scenario runner replays.
add_test(NAME check.shrinker COMMAND dolmix-randomplay --seed 1 --clicks 1000000 --until bonus=35)
set_tests_properties(check.shrinker PROPERTIES PASS_REGULAR_EXPRESSION
  "shrunk from [0-9]+ to [1-9] clicks.*expect bonus text \"35\".*replayed by dolmix-scenario: it passes")

add_test(NAME check.signature COMMAND dolmix-signature --expect ${PROJECT_SOURCE_DIR}/tests/signature.txt)
set_tests_properties(check.randomplay check.shrinker check.signature PROPERTIES LABELS core)
