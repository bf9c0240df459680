# Journeys through the real game window under a virtual display: consent, the menu, a career level
# and a parking bay, a timed parking and an enemy level, and the menus walked by keys, each ending
# in a screenshot that is checked.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL confetti_desktop_journeys)
function(confetti_desktop_journeys)
  if(NOT BUILD_TESTING OR NOT TARGET confetti-drive)
    return()
  endif()
  find_program(XVFB_RUN xvfb-run)
  find_package(Python3 COMPONENTS Interpreter QUIET)
  if(NOT XVFB_RUN OR NOT Python3_Interpreter_FOUND)
    message(STATUS "desktop journeys skipped: they need xvfb-run and Python 3")
    return()
  endif()
  set(dir ${CMAKE_SOURCE_DIR}/tests/desktop_journeys)
  foreach(journey IN ITEMS menu career parking timed enemy focus)
    add_test(NAME desktop_journey.${journey}
      COMMAND ${Python3_EXECUTABLE} ${dir}/run_journey.py ${journey}
        --xvfb-run ${XVFB_RUN} --game $<TARGET_FILE:confetti-drive>
        --out ${CMAKE_BINARY_DIR}/desktop-journeys)
    set_tests_properties(desktop_journey.${journey} PROPERTIES LABELS desktop_journeys TIMEOUT 900)
  endforeach()
endfunction()
