# Toolchain of the `web` preset: Debian's emscripten, plus the SDL2, Bullet and SQLite that
# tools/build-web-deps built into the cache folder outside the clone.
execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE CONFETTI_EMSCRIPTEN_ROOT
  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE em_config_failed)
if(em_config_failed)
  message(FATAL_ERROR "the web build needs Debian's emscripten package (em-config not found)")
endif()
# Set ahead of emscripten's platform file, which keeps an emulator already given: node 20's
# fetch cannot read the runner's WebAssembly from a file path, so the runner goes without it.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch CACHE STRING "")
include(${CONFETTI_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

if(DEFINED ENV{CONFETTI_WEB_DEPS})
  set(CONFETTI_WEB_DEPS "$ENV{CONFETTI_WEB_DEPS}/prefix")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(CONFETTI_WEB_DEPS "$ENV{XDG_CACHE_HOME}/confetti-drive/web-deps/prefix")
else()
  set(CONFETTI_WEB_DEPS "$ENV{HOME}/.cache/confetti-drive/web-deps/prefix")
endif()
if(NOT EXISTS ${CONFETTI_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "no web libraries in ${CONFETTI_WEB_DEPS}: run tools/build-web-deps first")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${CONFETTI_WEB_DEPS})
set(ENV{PKG_CONFIG_LIBDIR} ${CONFETTI_WEB_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
# emcc's JavaScript optimiser finds its parser among Debian's node modules.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
