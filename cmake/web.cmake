# The web build: the same engine, game and SDL2 window code compiled by emscripten, with the few
# files of src/web/ in place of their desktop twins (src/web/X.cpp replaces src/*/X.cpp).
set(CONFETTI_WEB_SOURCES_DIR ${CMAKE_SOURCE_DIR}/src/web)

# Puts in `list_var` the file of src/web/ in place of each source it replaces.
function(confetti_use_web_twins list_var)
  set(kept)
  foreach(source IN LISTS ${list_var})
    get_filename_component(name ${source} NAME)
    if(EXISTS ${CONFETTI_WEB_SOURCES_DIR}/${name})
      list(APPEND kept ${CONFETTI_WEB_SOURCES_DIR}/${name})
    else()
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${list_var} ${kept} PARENT_SCOPE)
endfunction()

# Debian's header-only libraries, seen through a folder of links: /usr/include itself holds the
# host's C library, which must stay out of a WebAssembly build.
set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
foreach(entry IN ITEMS nlohmann glm spdlog fmt stb CLI tiny_gltf.h)
  if(NOT EXISTS /usr/include/${entry})
    message(FATAL_ERROR "the web build needs /usr/include/${entry} (see tools/install-deps)")
  endif()
  file(CREATE_LINK /usr/include/${entry} ${web_include}/${entry} SYMBOLIC)
endforeach()

add_library(confetti_web_headers INTERFACE)
target_include_directories(confetti_web_headers SYSTEM INTERFACE ${web_include}
  ${web_include}/stb)
target_compile_definitions(confetti_web_headers INTERFACE FMT_HEADER_ONLY SPDLOG_HEADER_ONLY
  SPDLOG_FMT_EXTERNAL SPDLOG_NO_THREAD_ID)
# The compat folder comes first, ahead of the toolchain's own headers.
target_include_directories(confetti_web_headers BEFORE INTERFACE ${CONFETTI_WEB_SOURCES_DIR}/compat)

foreach(name IN ITEMS nlohmann_json::nlohmann_json spdlog::spdlog glm::glm CLI11::CLI11
    TinyGLTF::TinyGLTF)
  add_library(${name} ALIAS confetti_web_headers)
endforeach()

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${CONFETTI_WEB_DEPS}/lib/libsqlite3.a
  INTERFACE_INCLUDE_DIRECTORIES ${CONFETTI_WEB_DEPS}/include)
add_library(meshoptimizer::meshoptimizer STATIC IMPORTED)
set_target_properties(meshoptimizer::meshoptimizer PROPERTIES
  IMPORTED_LOCATION ${CONFETTI_WEB_DEPS}/lib/libmeshoptimizer.a
  INTERFACE_INCLUDE_DIRECTORIES ${CONFETTI_WEB_DEPS}/include)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
set(BULLET_LINK_LIBRARIES PkgConfig::BULLET)
set(CLI11_FOUND TRUE)

# Exceptions in WebAssembly's own form: smaller and faster than emulating them in JavaScript.
add_compile_options(-fwasm-exceptions)
# <coroutine> is an alias of the experimental header here (src/web/compat/coroutine).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0)

# The two web programs: the scenario runner for node, and the game for a phone's browser.
function(confetti_web_programs)
  # The runner reads scripts, scenes and the store straight from the machine's files.
  target_link_options(confetti-run PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)

  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  file(GLOB desktop_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/desktop/*.cpp)
  confetti_use_web_twins(desktop_sources)
  set(page ${CMAKE_SOURCE_DIR}/web)
  set(CONFETTI_FALLBACK_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  add_executable(confetti-drive ${desktop_sources} ${CMAKE_SOURCE_DIR}/src/apps/web_main.cpp
    ${CMAKE_SOURCE_DIR}/src/apps/GameCommands.cpp ${CONFETTI_WEB_SOURCES_DIR}/StbImplementation.cpp
    ${CONFETTI_WEB_SOURCES_DIR}/TinyGltfImplementation.cpp ${CONFETTI_WEB_SOURCES_DIR}/PageScript.cpp)
  target_include_directories(confetti-drive PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_compile_definitions(confetti-drive PRIVATE CONFETTI_VERSION="${PROJECT_VERSION}")
  target_link_libraries(confetti-drive PRIVATE confetti_all PkgConfig::SDL2 TinyGLTF::TinyGLTF
    meshoptimizer::meshoptimizer idbfs.js)
  target_link_options(confetti-drive PRIVATE -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
    -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=ccall,FS -sEXPORTED_FUNCTIONS=_main,_confetti_script,_confetti_screen_rect
    # SDL2 built outside emscripten's ports calls these runtime helpers by name (a file: CMake
    # would expand their dollar signs).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${page}/library_funcs.json
    "SHELL:--preload-file ${ASSETS_DIR}@/assets"
    # The font for glyphs the game's own font lacks, where the desktop finds it.
    "SHELL:--preload-file ${CONFETTI_FALLBACK_FONT}@${CONFETTI_FALLBACK_FONT}"
    "SHELL:--shell-file ${page}/shell.html" "SHELL:--pre-js ${page}/store.js")
  set_target_properties(confetti-drive PROPERTIES SUFFIX .html
    LINK_DEPENDS "${page}/shell.html;${page}/store.js")
  # The page's other files sit beside it, as a web server serves them; the game is index.html.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_custom_command(TARGET confetti-drive POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${page}/static ${CMAKE_BINARY_DIR}/site
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/draw_web_icons.py
      ${CMAKE_BINARY_DIR}/site/icons
    COMMAND ${CMAKE_COMMAND} -E copy confetti-drive.js confetti-drive.wasm confetti-drive.data
      ${CMAKE_BINARY_DIR}/site
    COMMAND ${CMAKE_COMMAND} -E copy confetti-drive.html ${CMAKE_BINARY_DIR}/site/index.html
    COMMAND ${CMAKE_COMMAND} -DSITE=${CMAKE_BINARY_DIR}/site -P ${CMAKE_SOURCE_DIR}/cmake/web-stamp.cmake
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

# Every scenario script, played by the WebAssembly runner under node (the test preset `web`).
# Where a native build is at hand (tools/test dev builds it before the web tests in CI) each
# script is played by both, and their output must be the same.
function(confetti_web_scenarios)
  set(CONFETTI_NATIVE_RUNNER ${CMAKE_SOURCE_DIR}/build/dev/confetti-run CACHE FILEPATH
    "the native confetti-run whose results the WebAssembly runner must match")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  if(NOT EXISTS ${CONFETTI_NATIVE_RUNNER})
    message(STATUS "no native runner at ${CONFETTI_NATIVE_RUNNER}: web results not compared")
  endif()
  file(GLOB scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/*.scn)
  foreach(scn IN LISTS scenarios)
    get_filename_component(name ${scn} NAME_WE)
    if(EXISTS ${CONFETTI_NATIVE_RUNNER})
      add_test(NAME scenario.${name}
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/web/compare_runners.py
          --native ${CONFETTI_NATIVE_RUNNER} --web $<TARGET_FILE:confetti-run> ${scn})
    else()
      add_test(NAME scenario.${name} COMMAND confetti-run --quiet ${scn})
    endif()
  endforeach()
  confetti_web_page_test()
endfunction()

# The page in Debian's headless Chromium as an emulated phone (puppeteer-core from
# tests/web/package.json, installed by tools/test web).
function(confetti_web_page_test)
  add_test(NAME web.phone_journey
    COMMAND node ${CMAKE_SOURCE_DIR}/tests/web/phone_journey.mjs --site ${CMAKE_BINARY_DIR}/site
      --out ${CMAKE_BINARY_DIR}/phone-journey)
  set_tests_properties(web.phone_journey PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
endfunction()
