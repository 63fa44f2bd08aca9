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

qt_add_executable(window_test window_test.cpp)
target_link_libraries(window_test PRIVATE dolmix_window Qt6::Test)
target_compile_definitions(window_test PRIVATE DOLMIX_PROGRAM="$<TARGET_FILE:dolmix>")
add_test(NAME window.widgets COMMAND window_test)
set_tests_properties(window.widgets PROPERTIES ENVIRONMENT "${window_environment}" LABELS window)

# The real program on a real X server, driven by a real mouse.
find_program(XVFB_PROGRAM Xvfb)
if(XVFB_PROGRAM)
  add_test(NAME window.x11 COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/x11-test.sh $<TARGET_FILE:dolmix>)
  set_tests_properties(window.x11 PROPERTIES LABELS window)
endif()
add_feature_info("X11 test" XVFB_PROGRAM "the installed program on a real X server with a real mouse (xvfb, xdotool)")

qt_add_executable(accessibility_test accessibility_test.cpp)
target_link_libraries(accessibility_test PRIVATE dolmix_window Qt6::Test)
add_test(NAME window.accessibility COMMAND accessibility_test)
set_tests_properties(window.accessibility PROPERTIES ENVIRONMENT "${window_environment}" LABELS window)

qt_add_executable(hidpi_test hidpi_test.cpp)
target_link_libraries(hidpi_test PRIVATE dolmix_window Qt6::Test)
add_test(NAME window.hidpi COMMAND hidpi_test)
set_tests_properties(window.hidpi PROPERTIES ENVIRONMENT "${window_environment};QT_SCALE_FACTOR=2" LABELS window)

qt_add_executable(fallback_font_test fallback_font_test.cpp)
target_link_libraries(fallback_font_test PRIVATE dolmix_window Qt6::Test)
# The window without DejaVu needs another sans serif to fall back on.
find_file(FALLBACK_FONT_FILE LiberationSans-Regular.ttf PATHS /usr/share/fonts/truetype/liberation2 NO_DEFAULT_PATH)
if(FALLBACK_FONT_FILE)
  add_test(NAME window.fallback-font COMMAND fallback_font_test)
  set_tests_properties(window.fallback-font PROPERTIES
    ENVIRONMENT "${window_environment};FONTCONFIG_FILE=${CMAKE_CURRENT_SOURCE_DIR}/fonts-without-dejavu.conf"
    LABELS window)
endif()
add_feature_info("Fallback font test" FALLBACK_FONT_FILE "the window without DejaVu Sans (fonts-liberation2)")

# The window against pictures of it taken at fixed states, at one and at two device pixels per pixel.
qt_add_executable(grabs_test grabs_test.cpp)
target_link_libraries(grabs_test PRIVATE dolmix_window Qt6::Test)
target_compile_definitions(grabs_test PRIVATE DOLMIX_GRABS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/grabs")
add_test(NAME window.grabs COMMAND grabs_test)
add_test(NAME window.grabs-hidpi COMMAND grabs_test)
set_tests_properties(window.grabs PROPERTIES ENVIRONMENT "${window_environment}" LABELS window)
set_tests_properties(window.grabs-hidpi PROPERTIES ENVIRONMENT "${window_environment};QT_SCALE_FACTOR=2" LABELS window)
target_link_libraries(window_test PRIVATE dolmix_warnings)
target_link_libraries(accessibility_test PRIVATE dolmix_warnings)
target_link_libraries(hidpi_test PRIVATE dolmix_warnings)
target_link_libraries(fallback_font_test PRIVATE dolmix_warnings)
target_link_libraries(grabs_test PRIVATE dolmix_warnings)
