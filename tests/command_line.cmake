# The program's command line, answered before any display is opened.
qt_add_executable(command_line_test command_line_test.cpp)
target_link_libraries(command_line_test PRIVATE Qt6::Core Qt6::Test)
target_compile_definitions(command_line_test PRIVATE DOLMIX_PROGRAM="$<TARGET_FILE:dolmix>"
  DOLMIX_VERSION="${PROJECT_VERSION}")
add_dependencies(command_line_test dolmix)
add_test(NAME window.command-line COMMAND command_line_test)
set_tests_properties(window.command-line PROPERTIES
  ENVIRONMENT "XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime" LABELS window)
target_link_libraries(command_line_test PRIVATE dolmix_warnings)
