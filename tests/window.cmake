# The same scenario files played through the real window, plus the window's own scenarios.
set(window_environment QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/runtime)
file(GLOB window_scenario_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/window/*.scn)
foreach(file IN LISTS scenario_files window_scenario_files)
  get_filename_component(subject ${file} NAME_WE)
  add_test(NAME scenario.window.${subject} COMMAND dolmix-scenario --window ${file})
  set_tests_properties(scenario.window.${subject} PROPERTIES ENVIRONMENT "${window_environment}")
endforeach()
