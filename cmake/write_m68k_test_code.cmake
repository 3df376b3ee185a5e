# Has the native test program PROGRAM write the code of every 68k source the
# tests declare into FOLDER, for the Windows test program, which has no
# assembler. TESTS is the tests' source folder: a test file newer than the
# program may declare sources that the program does not know yet.
if(NOT EXISTS "${PROGRAM}")
  message(FATAL_ERROR "The Windows tests' 68k code is written by the native test program, and there is none at "
                      "${PROGRAM}: build the native tree first (source tools/lib.sh && build_native), or give "
                      "its path with -DMARROWDEEP_NATIVE_TESTS=...")
endif()
file(GLOB_RECURSE test_files "${TESTS}/*.cpp" "${TESTS}/*.h")
foreach(file ${test_files})
  if("${file}" IS_NEWER_THAN "${PROGRAM}")
    message(WARNING "${file} is newer than ${PROGRAM}: the 68k code it writes for the Windows tests may be out "
                    "of date (build the native tree)")
    break()
  endif()
endforeach()
execute_process(COMMAND "${PROGRAM}" --write-m68k-code "${FOLDER}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} could not write the Windows tests' 68k code (${result})")
endif()
