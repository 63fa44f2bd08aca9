# Plays NAME.scn of this directory on the scenario runner and compares everything it prints, the
# failure lines and the closing tally, with NAME.out. The exit status must be 0 when the tally
# shows only passed scenarios and a plain non-zero code otherwise, never a crash.
#
#   cmake -DRUNNER=<path of dolmix-scenario-core> -DNAME=<file name without .scn> -P check.cmake
if(NOT RUNNER OR NOT NAME)
  message(FATAL_ERROR "usage: cmake -DRUNNER=<dolmix-scenario-core> -DNAME=<name> -P check.cmake")
endif()
set(dir ${CMAKE_CURRENT_LIST_DIR})

# Run from this directory so that the runner names the file as NAME.scn, just as NAME.out does.
execute_process(COMMAND ${RUNNER} ${NAME}.scn
                WORKING_DIRECTORY ${dir}
                OUTPUT_VARIABLE output
                ERROR_VARIABLE errors
                RESULT_VARIABLE status)
file(READ ${dir}/${NAME}.out expected)

if(NOT output STREQUAL expected)
  message(FATAL_ERROR "${NAME}.scn: the runner printed\n${output}${errors}\ninstead of\n${expected}")
endif()

if(NOT expected MATCHES "([0-9]+) passed, ([0-9]+) failed\n$")
  message(FATAL_ERROR "${NAME}.out does not end with the tally line")
endif()
if(CMAKE_MATCH_1 GREATER 0 AND CMAKE_MATCH_2 EQUAL 0)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "${NAME}.scn: every scenario passed, but the runner ended with \"${status}\"")
  endif()
elseif(NOT status MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "${NAME}.scn: a failing file must end with a non-zero code, not \"${status}\"")
endif()
