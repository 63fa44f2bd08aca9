# Tests of the game core and of the scenario runner that plays it.

# The lower-row patterns, case by case.
dolmix_add_test_program(patterns TEST core.patterns LABEL core
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/patterns_test.cpp LIBRARIES dolmix_core)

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
# Nor does it hand on any include folder but its own, which holds nothing but the core.
get_target_property(core_includes dolmix_core INTERFACE_INCLUDE_DIRECTORIES)
if(NOT core_includes STREQUAL "${PROJECT_SOURCE_DIR}/core")
  message(FATAL_ERROR "dolmix_core must hand on only ${PROJECT_SOURCE_DIR}/core, but hands on: ${core_includes}")
endif()
add_test(NAME core.no-toolkit
         COMMAND ${CMAKE_COMMAND} -DCORE=${PROJECT_SOURCE_DIR}/core -P ${CMAKE_CURRENT_LIST_DIR}/no_toolkit.cmake)
set_tests_properties(core.no-toolkit PROPERTIES LABELS core)

# What a screen reader hears of each control, and where the keys move.
dolmix_add_test_program(access TEST core.access LABEL core
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/access_test.cpp LIBRARIES dolmix_access)

# How the core meets its host: loud on misuse, and quitting as a request.
dolmix_add_test_program(core TEST core.host LABEL core
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/core_test.cpp LIBRARIES dolmix_core dolmix_access)
