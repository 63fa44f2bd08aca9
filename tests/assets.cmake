if(NOT TARGET dolmix-facegen)
  return()
endif()
# The committed pictures in assets/ must be exactly what dolmix-facegen draws, and must
# keep the look of die faces and icon that the window expects.
add_executable(dolmix-assets-test assets_test.cpp)
target_link_libraries(dolmix-assets-test PRIVATE Qt6::Gui Qt6::Test)
target_compile_definitions(dolmix-assets-test PRIVATE
  DOLMIX_FACEGEN="$<TARGET_FILE:dolmix-facegen>"
  DOLMIX_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
  DOLMIX_SCRATCH_DIR="${CMAKE_CURRENT_BINARY_DIR}/assets-scratch")
add_dependencies(dolmix-assets-test dolmix-facegen)
add_test(NAME assets COMMAND dolmix-assets-test)
set_tests_properties(assets PROPERTIES LABELS window)
target_link_libraries(dolmix-assets-test PRIVATE dolmix_warnings)
