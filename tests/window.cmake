# The same scenario files played through the real window, plus the window's own scenarios.
set(window_environment QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/runtime)
set(window_scenarios)
foreach(subject IN LISTS scenario_subjects)
  list(APPEND window_scenarios ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/${subject}.scn)
endforeach()
list(APPEND window_scenarios ${CMAKE_CURRENT_SOURCE_DIR}/window/routing.scn)
foreach(file IN LISTS window_scenarios)
  get_filename_component(subject ${file} NAME_WE)
  add_test(NAME scenario.window.${subject} COMMAND dolmix-scenario --window ${file})
  set_tests_properties(scenario.window.${subject} PROPERTIES ENVIRONMENT "${window_environment}" LABELS window)
endforeach()

dolmix_add_test_program(window TEST window.widgets LABEL window ENVIRONMENT ${window_environment}
  SOURCES window_test.cpp LIBRARIES dolmix_window)
target_compile_definitions(dolmix-window-test PRIVATE DOLMIX_PROGRAM="$<TARGET_FILE:dolmix>")

# The real program on a real X server, driven by a real mouse.
find_program(XVFB_PROGRAM Xvfb)
if(XVFB_PROGRAM)
  add_test(NAME window.x11 COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/x11-test.sh $<TARGET_FILE:dolmix>)
  set_tests_properties(window.x11 PROPERTIES LABELS window)
endif()
add_feature_info("X11 test" XVFB_PROGRAM "the installed program on a real X server with a real mouse (xvfb, xdotool)")

dolmix_add_test_program(accessibility TEST window.accessibility LABEL window ENVIRONMENT ${window_environment}
  SOURCES accessibility_test.cpp LIBRARIES dolmix_window)

dolmix_add_test_program(hidpi TEST window.hidpi LABEL window ENVIRONMENT ${window_environment} QT_SCALE_FACTOR=2
  SOURCES hidpi_test.cpp LIBRARIES dolmix_window)

# The window without DejaVu needs another sans serif to fall back on.
find_file(FALLBACK_FONT_FILE LiberationSans-Regular.ttf PATHS /usr/share/fonts/truetype/liberation2 NO_DEFAULT_PATH)
if(FALLBACK_FONT_FILE)
  dolmix_add_test_program(fallback-font TEST window.fallback-font LABEL window
    ENVIRONMENT ${window_environment} FONTCONFIG_FILE=${CMAKE_CURRENT_SOURCE_DIR}/fonts-without-dejavu.conf
    SOURCES fallback_font_test.cpp LIBRARIES dolmix_window)
endif()
add_feature_info("Fallback font test" FALLBACK_FONT_FILE "the window without DejaVu Sans (fonts-liberation2)")

# The window against pictures of it taken at fixed states, at one and at two device pixels per pixel.
dolmix_add_test_program(grabs TEST window.grabs LABEL window ENVIRONMENT ${window_environment}
  SOURCES grabs_test.cpp LIBRARIES dolmix_window)
target_compile_definitions(dolmix-grabs-test PRIVATE DOLMIX_GRABS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/grabs")
add_test(NAME window.grabs-hidpi COMMAND dolmix-grabs-test)
set_tests_properties(window.grabs-hidpi PROPERTIES ENVIRONMENT "${window_environment};QT_SCALE_FACTOR=2" LABELS window)
