# A blind player's view of the game: the real program on Xvfb with its accessibility bridge on a
# real accessibility bus, read and played through AT-SPI alone (tests/screen-reader/).
find_program(XVFB_PROGRAM Xvfb)
find_program(DBUS_RUN_SESSION_PROGRAM dbus-run-session)
if(XVFB_PROGRAM AND DBUS_RUN_SESSION_PROGRAM AND EXISTS /usr/libexec/at-spi-bus-launcher
   AND EXISTS /usr/lib/python3/dist-packages/pyatspi)
  set(screen_reader_dir ${CMAKE_CURRENT_SOURCE_DIR}/screen-reader)
  add_test(NAME screen-reader.atspi-game
    COMMAND sh ${screen_reader_dir}/run.sh ${screen_reader_dir}/play_a_game.py $<TARGET_FILE:dolmix>)
  set_tests_properties(screen-reader.atspi-game PROPERTIES TIMEOUT 300 LABELS "screen-reader;slow")

  # The same game by the keyboard alone, with real key events on the X display.
  find_program(XDOTOOL_PROGRAM xdotool)
  if(XDOTOOL_PROGRAM)
    add_test(NAME screen-reader.keys-game
      COMMAND sh ${screen_reader_dir}/run.sh ${screen_reader_dir}/play_by_keys.py $<TARGET_FILE:dolmix>)
    set_tests_properties(screen-reader.keys-game PROPERTIES TIMEOUT 400 LABELS "screen-reader;slow")
  endif()

  # Orca itself, with mouse review, under openbox, speaking through speech-dispatcher's dummy module.
  find_program(ORCA_PROGRAM orca)
  find_program(OPENBOX_PROGRAM openbox)
  find_program(SPEECH_DISPATCHER_PROGRAM speech-dispatcher)
  if(ORCA_PROGRAM AND OPENBOX_PROGRAM AND SPEECH_DISPATCHER_PROGRAM AND XDOTOOL_PROGRAM)
    add_test(NAME screen-reader.orca
      COMMAND sh ${screen_reader_dir}/run.sh ${screen_reader_dir}/orca_hears.py $<TARGET_FILE:dolmix>)
    set_tests_properties(screen-reader.orca PROPERTIES TIMEOUT 400 LABELS screen-reader)
    # Orca at its default settings, and the keyboard alone.
    add_test(NAME screen-reader.orca-keys
      COMMAND sh ${screen_reader_dir}/run.sh ${screen_reader_dir}/orca_keys.py $<TARGET_FILE:dolmix>)
    set_tests_properties(screen-reader.orca-keys PROPERTIES TIMEOUT 400 LABELS "screen-reader;slow")
  endif()
  add_feature_info("Orca tests" "ORCA_PROGRAM AND OPENBOX_PROGRAM AND SPEECH_DISPATCHER_PROGRAM AND XDOTOOL_PROGRAM"
    "Orca heard by pointer and by keys (orca, openbox, speech-dispatcher, xdotool)")
endif()
add_feature_info("Screen-reader tests" "XVFB_PROGRAM AND DBUS_RUN_SESSION_PROGRAM AND EXISTS /usr/lib/python3/dist-packages/pyatspi"
  "whole games read through AT-SPI (xvfb, at-spi2-core, python3-pyatspi)")
