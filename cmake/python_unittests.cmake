# add_python_unittests(PREFIX FILE): one ctest per test class of a unittest
# file, named PREFIX.CLASS, so that the classes run side by side. The
# classes run through tests/tools/unittest_report.py, which prints each
# test's outcome on a line of its own: CI counts and names every test and
# every skip from those lines (tools/check_ctest.py), not one per class.
get_filename_component(PYTHON_UNITTEST_REPORT ${CMAKE_CURRENT_LIST_DIR}/../tests/tools/unittest_report.py ABSOLUTE)
function(add_python_unittests prefix file)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(STRINGS ${file} classes REGEX "^class [A-Za-z0-9_]+\\(unittest\\.TestCase\\)")
  foreach(class ${classes})
    string(REGEX REPLACE "^class ([A-Za-z0-9_]+).*" "\\1" class "${class}")
    add_test(NAME ${prefix}.${class}
             COMMAND ${Python3_EXECUTABLE} ${PYTHON_UNITTEST_REPORT} ${prefix} ${file} ${class})
  endforeach()
endfunction()
