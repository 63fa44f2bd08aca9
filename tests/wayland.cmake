# The real program on a real Wayland compositor: weston's headless back end.
find_program(WESTON_PROGRAM weston)
find_program(WESTON_SCREENSHOOTER weston-screenshooter)
find_program(CONVERT_PROGRAM convert)
if(WESTON_PROGRAM AND WESTON_SCREENSHOOTER AND CONVERT_PROGRAM)
  add_test(NAME window.wayland COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/wayland-test.sh $<TARGET_FILE:dolmix>)
  set_tests_properties(window.wayland PROPERTIES LABELS window)
endif()
add_feature_info("Wayland test" "WESTON_PROGRAM AND WESTON_SCREENSHOOTER AND CONVERT_PROGRAM"
  "the game on weston's headless back end (weston, imagemagick)")
