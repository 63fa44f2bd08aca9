# The web page in Chromium, Firefox ESR and WebKitGTK: every scenario file played through the page
# with real mouse and key input, the page's own checks, a whole game by keys read as a screen reader is told it
# (with axe-core), and Lighthouse's mobile audits. They need the page built (tools/build-web) and
# the pinned audit tools installed; the web job (ci/jobs/web.sh) does both and runs them. Without
# the page they are skipped.
set(DOLMIX_WEB_SITE ${PROJECT_SOURCE_DIR}/build-web/web/site CACHE PATH "The built web page that the web tests play")
set(web_tests ${PROJECT_SOURCE_DIR}/web/tests)
set(with_site sh ${web_tests}/with_site.sh ${DOLMIX_WEB_SITE})
set(python /usr/bin/python3)  # Debian's, which has selenium

set(page_scenarios)
foreach(subject IN LISTS scenario_subjects)
  list(APPEND page_scenarios ${CMAKE_CURRENT_SOURCE_DIR}/scenarios/${subject}.scn)
endforeach()
# Each in the three engines: Chromium, Firefox ESR and WebKitGTK.
set(web_tests_run)
foreach(engine IN ITEMS chromium firefox webkit)
  set(suffix "")
  if(NOT engine STREQUAL "chromium")
    set(suffix ".${engine}")
  endif()
  add_test(NAME web.scenarios${suffix} COMMAND ${with_site} $<TARGET_FILE:dolmix-scenario>
    --driver "${python} ${web_tests}/page_driver.py ${DOLMIX_WEB_SITE} --engine=${engine}" ${page_scenarios}
    ${CMAKE_CURRENT_SOURCE_DIR}/window/routing.scn)
  add_test(NAME web.page-checks${suffix} COMMAND ${with_site} ${python} ${web_tests}/page_checks.py ${DOLMIX_WEB_SITE}
    --engine=${engine})
  add_test(NAME web.keyboard-game${suffix} COMMAND ${with_site} ${python} ${web_tests}/keyboard_game.py ${DOLMIX_WEB_SITE}
    ${PROJECT_SOURCE_DIR}/build-web/npm/node_modules/axe-core/axe.min.js --engine=${engine})
  list(APPEND web_tests_run web.scenarios${suffix} web.page-checks${suffix} web.keyboard-game${suffix})
endforeach()
add_test(NAME web.audits COMMAND ${with_site} ${python} ${web_tests}/audit_checks.py ${DOLMIX_WEB_SITE})
# One browser at a time: each starts a browser and a server of its own, and the audits time it.
set_tests_properties(${web_tests_run} web.audits PROPERTIES
  LABELS web SKIP_RETURN_CODE 77 RUN_SERIAL TRUE TIMEOUT 900)

# Orca reading the page in Chromium: the whole game by keys of screen-reader.orca-keys, on the
# page (tests/screen-reader/orca_page.py). It needs Orca's test tools as well as the page.
if(ORCA_PROGRAM AND OPENBOX_PROGRAM AND SPEECH_DISPATCHER_PROGRAM AND XDOTOOL_PROGRAM AND XVFB_PROGRAM
   AND DBUS_RUN_SESSION_PROGRAM)
  add_test(NAME web.orca COMMAND ${with_site} sh ${CMAKE_CURRENT_SOURCE_DIR}/screen-reader/run.sh
    ${CMAKE_CURRENT_SOURCE_DIR}/screen-reader/orca_page.py ${DOLMIX_WEB_SITE})
  set_tests_properties(web.orca PROPERTIES LABELS "web;screen-reader;slow" SKIP_RETURN_CODE 77 RUN_SERIAL TRUE
    TIMEOUT 600)
endif()
