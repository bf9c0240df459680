# The desktop game: src/desktop/ (the only code that knows SDL2 and OpenGL) and its main().
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Models: glTF 2.0 files read by Debian's tinygltf, index order tuned by meshoptimizer.
find_package(TinyGLTF REQUIRED)
find_package(meshoptimizer REQUIRED)

file(GLOB DESKTOP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/desktop/*.cpp)
# Everything but main(), so that tests can link the parts that need no window.
add_library(confetti_desktop STATIC ${DESKTOP_SOURCES})
target_include_directories(confetti_desktop PUBLIC ${CMAKE_SOURCE_DIR}/src)
# stb's headers are not warning-clean; read them as system headers.
target_include_directories(confetti_desktop SYSTEM PUBLIC ${STB_INCLUDE_DIRS})
target_link_libraries(confetti_desktop PUBLIC confetti_all PkgConfig::SDL2 PkgConfig::EPOXY
  ${STB_LINK_LIBRARIES} CLI11::CLI11 TinyGLTF::TinyGLTF meshoptimizer::meshoptimizer)
target_compile_definitions(confetti_desktop PRIVATE CONFETTI_VERSION="${PROJECT_VERSION}")

add_executable(confetti-drive src/apps/desktop_main.cpp ${CONFETTI_APP_SOURCES})
target_link_libraries(confetti-drive PRIVATE confetti_desktop)

# Tests are defined once the tests folder has set up GoogleTest and CTest.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL confetti_desktop_tests)
function(confetti_desktop_tests)
  if(NOT BUILD_TESTING)
    return()
  endif()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB unit_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/desktop/unit/*.cpp)
  if(unit_sources)
    add_executable(test_desktop ${unit_sources} ${CONFETTI_TEST_OBJECTS})
    target_link_libraries(test_desktop PRIVATE confetti_desktop confetti_test_support
      GTest::gtest_main)
    gtest_discover_tests(test_desktop DISCOVERY_TIMEOUT 60 PROPERTIES LABELS desktop)
  endif()
  # The real window under a virtual display: start, draw, save a screenshot, check it.
  find_program(XVFB_RUN xvfb-run)
  find_package(Python3 COMPONENTS Interpreter QUIET)
  if(XVFB_RUN AND Python3_Interpreter_FOUND)
    add_test(NAME desktop.smoke
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/desktop/smoke.py
        --xvfb-run ${XVFB_RUN} --game $<TARGET_FILE:confetti-drive>
        --assets ${CMAKE_SOURCE_DIR}/tests/data/assets --out ${CMAKE_CURRENT_BINARY_DIR}/desktop-smoke)
    set_tests_properties(desktop.smoke PROPERTIES LABELS desktop TIMEOUT 120)
  endif()
endfunction()
