# `cmake --install` and the Debian package: the programs in bin/, the assets beside them in
# share/confetti-drive/ (where the programs look first), a menu entry with its icon, the licence.
include(GNUInstallDirs)

set(CONFETTI_INSTALL_ASSETS "${CMAKE_INSTALL_DATADIR}/confetti-drive/assets")
# The programs find an installed game's assets relative to themselves, so the package can be
# moved to any prefix.
file(RELATIVE_PATH CONFETTI_ASSETS_FROM_BIN "/${CMAKE_INSTALL_BINDIR}" "/${CONFETTI_INSTALL_ASSETS}")
set_property(SOURCE src/apps/InstalledAssets.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  CONFETTI_ASSETS_FROM_BIN="${CONFETTI_ASSETS_FROM_BIN}")

install(TARGETS confetti-run RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET confetti-drive)
  install(TARGETS confetti-drive RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES dist/confetti-drive.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES dist/confetti-drive.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
endif()
install(DIRECTORY assets/ DESTINATION ${CONFETTI_INSTALL_ASSETS} PATTERN README.md EXCLUDE)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/confetti-drive RENAME copyright)

set(CPACK_PACKAGE_NAME confetti-drive)
set(CPACK_PACKAGE_VENDOR "The Confetti Drive developers")
set(CPACK_PACKAGE_CONTACT "The Confetti Drive developers <confetti-drive@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wedding-limousine driving game")
set(CPACK_PACKAGE_DESCRIPTION "Drive the wedding limousine through career missions, parking, \
timed parking and enemy levels; earn coins and fit out the car in the garage.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the programs link come from dpkg-shlibdeps; the fallback font is read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)

# The package as dpkg installs it, unpacked into a scratch root and started there.
find_program(DPKG_DEB dpkg-deb)
if(BUILD_TESTING AND NOT EMSCRIPTEN AND DPKG_DEB)
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  set(package_holds)
  if(TARGET confetti-drive)
    set(package_holds --game)
  endif()
  add_test(NAME package.deb
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/package/check_deb.py
      --cpack ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
      --version ${PROJECT_VERSION} ${package_holds})
  set_tests_properties(package.deb PROPERTIES TIMEOUT 300)
endif()
