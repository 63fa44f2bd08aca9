if(NOT TARGET dolmix-facegen)
  return()
endif()
# The committed pictures in assets/ must be exactly what dolmix-facegen draws, and must
# keep the look of die faces and icon that the window expects.
dolmix_add_test_program(assets TEST assets LABEL window SOURCES assets_test.cpp LIBRARIES Qt6::Gui)
target_compile_definitions(dolmix-assets-test PRIVATE
  DOLMIX_FACEGEN="$<TARGET_FILE:dolmix-facegen>"
  DOLMIX_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
  DOLMIX_SCRATCH_DIR="${CMAKE_CURRENT_BINARY_DIR}/assets-scratch")
add_dependencies(dolmix-assets-test dolmix-facegen)
