# Tests of the game core and of the scenario runner that plays it.

# The lower-row patterns, case by case.
qt_add_executable(dolmix-patterns-test ${CMAKE_CURRENT_LIST_DIR}/patterns_test.cpp)
target_link_libraries(dolmix-patterns-test PRIVATE dolmix_core Qt6::Test)
add_test(NAME core.patterns COMMAND dolmix-patterns-test)
set_tests_properties(core.patterns PROPERTIES LABELS core)

# The runner on broken and clean input: each NAME.out in runner/ holds the exact output expected
# for NAME.scn. An .out without its .scn (missing.out) checks a file that cannot be opened.
set(runner_cases before-first-scenario binary expectations long-line malformed missing passing random unknown-names)
foreach(name IN LISTS runner_cases)
  add_test(NAME runner.${name}
           COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:dolmix-scenario-core> -DNAME=${name}
                   -P ${CMAKE_CURRENT_LIST_DIR}/runner/check.cmake)
  set_tests_properties(runner.${name} PROPERTIES LABELS core)
endforeach()

# The core stays free of any toolkit: it links nothing, and no file of it includes a Qt header.
get_target_property(core_links dolmix_core LINK_LIBRARIES)
list(REMOVE_ITEM core_links dolmix_warnings)  # compiler flags only
if(core_links)
  message(FATAL_ERROR "dolmix_core must link nothing, but links: ${core_links}")
endif()
add_test(NAME core.no-toolkit
         COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/no_toolkit.cmake)
set_tests_properties(core.no-toolkit PROPERTIES LABELS core)

# What a screen reader hears of each control, and where the keys move.
qt_add_executable(dolmix-access-test ${CMAKE_CURRENT_LIST_DIR}/access_test.cpp)
target_link_libraries(dolmix-access-test PRIVATE dolmix_access Qt6::Test dolmix_warnings)
add_test(NAME core.access COMMAND dolmix-access-test)
set_tests_properties(core.access PROPERTIES LABELS core)

# How the core meets its host: loud on misuse, and quitting as a request.
qt_add_executable(dolmix-core-test ${CMAKE_CURRENT_LIST_DIR}/core_test.cpp)
target_link_libraries(dolmix-core-test PRIVATE dolmix_core dolmix_access Qt6::Test)
add_test(NAME core.host COMMAND dolmix-core-test)
set_tests_properties(core.host PROPERTIES LABELS core)
target_link_libraries(dolmix-patterns-test PRIVATE dolmix_warnings)
target_link_libraries(dolmix-core-test PRIVATE dolmix_warnings)
