# The sample module (tools/sample_module.py): the game's module made of the
# project's own 68k sources, with the stand-in modules of its disc, built in
# every tree (the Windows tests read it from the build too); and the tests'
# own 68k programs (tools/build-test-module). translate.cmake has made sure
# that python3 and the m68k binutils are here.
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
# The same module with the labels of the routines that the catalogue only
# counts moved (other instruction forms, the same structure): the module map
# must bind them there.
set(SAMPLE_SHIFTED_DIR ${CMAKE_BINARY_DIR}/sample-shifted)
add_custom_command(OUTPUT ${SAMPLE_SHIFTED_DIR}/cdi_marrowdeep.bin
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/sample_module.py ${SAMPLE_SHIFTED_DIR}
          --shift-labels
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/sample_module.py ${CMAKE_SOURCE_DIR}/tools/translator/jump_table.py ${SAMPLE_SOURCES}
          ${CMAKE_SOURCE_DIR}/translated/jump_table.tsv ${CMAKE_SOURCE_DIR}/translated/catalogue.tsv
  COMMENT "Building the sample module with the counted labels moved")
# The module itself (the sample disc's writer needs no more), and the two
# variants that only the tests read.
add_custom_target(sample_module ALL DEPENDS ${SAMPLE_MODULE_DIR}/cdi_marrowdeep.bin)
add_custom_target(sample_module_variants ALL DEPENDS ${SAMPLE_REORDERED_DIR}/cdi_marrowdeep.bin
                  ${SAMPLE_SHIFTED_DIR}/cdi_marrowdeep.bin)

set(TEST_PROGRAMS_DIR ${CMAKE_BINARY_DIR}/test-programs)
set(TEST_PROGRAMS module_loop module_exit3 audio_player snapshot_machine snapshot_program sprite_program
    bindings_program device_tour)
list(TRANSFORM TEST_PROGRAMS PREPEND ${TEST_PROGRAMS_DIR}/)
list(TRANSFORM TEST_PROGRAMS APPEND .bin)
file(GLOB_RECURSE TEST_PROGRAM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/data/*.s
     ${CMAKE_SOURCE_DIR}/tests/data/*.inc ${CMAKE_SOURCE_DIR}/translated/services/*.s)
add_custom_command(OUTPUT ${TEST_PROGRAMS}
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/build-test-module ${TEST_PROGRAMS_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/build-test-module ${TEST_PROGRAM_SOURCES}
  COMMENT "Assembling the 68k test programs")
add_custom_target(test_programs ALL DEPENDS ${TEST_PROGRAMS})
