# The sample module (tools/sample_module.py): the game's module made of the
# project's own 68k sources, with the stand-in modules of its disc. Built
# where python3 and the m68k binutils are (the native trees); the Windows
# tests read the copy committed in tests/data/sample, which
# tools/build-test-module refreshes.
find_package(Python3 COMPONENTS Interpreter)
find_program(SAMPLE_M68K_AS m68k-linux-gnu-as)
find_program(SAMPLE_M68K_LD m68k-linux-gnu-ld)
find_program(SAMPLE_M68K_OBJCOPY m68k-linux-gnu-objcopy)
if(NOT WIN32 AND Python3_FOUND AND SAMPLE_M68K_AS AND SAMPLE_M68K_LD AND SAMPLE_M68K_OBJCOPY)
  set(SAMPLE_MODULE_DIR ${CMAKE_BINARY_DIR}/sample)
  file(GLOB_RECURSE SAMPLE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/translated/*.s
       ${CMAKE_SOURCE_DIR}/sample/module/* ${CMAKE_SOURCE_DIR}/sample/modules/*)
  add_custom_command(OUTPUT ${SAMPLE_MODULE_DIR}/cdi_marrowdeep.bin ${SAMPLE_MODULE_DIR}/jump_table.inc
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/sample_module.py ${SAMPLE_MODULE_DIR}
            --jump-table ${SAMPLE_MODULE_DIR}/jump_table.inc
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/sample_module.py ${CMAKE_SOURCE_DIR}/tools/translator/jump_table.py ${SAMPLE_SOURCES}
            ${CMAKE_SOURCE_DIR}/translated/jump_table.tsv ${CMAKE_SOURCE_DIR}/translated/catalogue.tsv
    COMMENT "Building the sample module")
  # The same module with its jump table in another order: the tests check
  # that the module map still matches every translated routine.
  set(SAMPLE_REORDERED_DIR ${CMAKE_BINARY_DIR}/sample-reordered)
  add_custom_command(OUTPUT ${SAMPLE_REORDERED_DIR}/cdi_marrowdeep.bin
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/sample_module.py ${SAMPLE_REORDERED_DIR}
            --reorder-jump-table
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/sample_module.py ${CMAKE_SOURCE_DIR}/tools/translator/jump_table.py ${SAMPLE_SOURCES}
            ${CMAKE_SOURCE_DIR}/translated/jump_table.tsv ${CMAKE_SOURCE_DIR}/translated/catalogue.tsv
    COMMENT "Building the sample module with its jump table reordered")
  add_custom_target(sample_module ALL DEPENDS ${SAMPLE_MODULE_DIR}/cdi_marrowdeep.bin
                    ${SAMPLE_REORDERED_DIR}/cdi_marrowdeep.bin)
else()
  message(STATUS "no python3 or m68k binutils: the sample module is not built")
endif()
