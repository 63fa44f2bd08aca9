# The program's command line, answered before any display is opened.
dolmix_add_test_program(command-line TEST window.command-line LABEL window
  ENVIRONMENT XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/runtime
  SOURCES command_line_test.cpp LIBRARIES Qt6::Core)
target_compile_definitions(dolmix-command-line-test PRIVATE DOLMIX_PROGRAM="$<TARGET_FILE:dolmix>"
  DOLMIX_VERSION="${PROJECT_VERSION}")
add_dependencies(dolmix-command-line-test dolmix)
