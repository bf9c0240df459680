# Checks of the tree itself, run by CTest beside the tests (and so by CI).
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME check.generated COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_generated)
add_test(NAME check.format COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_format)
add_test(NAME check.layers COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_layers)
add_test(NAME tools.check_layers
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/tools/check_layers_test.py)
