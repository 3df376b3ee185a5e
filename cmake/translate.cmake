# Generated code is a build product: the translator (tools/m68k_translate.py)
# turns the program module's 68k units (translated/**/*.s with their
# metadata) into C++ under ${TRANSLATED_DIR}, and the tests' own 68k
# routines likewise. Every tree is configured on Linux, the Windows cross
# build too, so every tree generates its own.

find_package(Python3 COMPONENTS Interpreter)
set(M68K_TOOLS_MISSING "")
foreach(tool as ld objcopy objdump nm)
  string(TOUPPER "${tool}" name)
  find_program(M68K_${name}_PROGRAM m68k-linux-gnu-${tool})
  if(NOT M68K_${name}_PROGRAM)
    string(APPEND M68K_TOOLS_MISSING " m68k-linux-gnu-${tool}")
  endif()
endforeach()
if(NOT Python3_Interpreter_FOUND)
  string(APPEND M68K_TOOLS_MISSING " python3")
endif()
if(M68K_TOOLS_MISSING)
  message(FATAL_ERROR "The translated routines are generated from their 68k sources at build time, "
    "which needs python3 and the m68k binutils; not found:${M68K_TOOLS_MISSING}. "
    "On Debian: apt-get install python3 binutils-m68k-linux-gnu (tools/test installs them).")
endif()

set(TRANSLATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(TRANSLATE ${CMAKE_COMMAND} -E env M68K_AS=${M68K_AS_PROGRAM} M68K_LD=${M68K_LD_PROGRAM}
    M68K_OBJCOPY=${M68K_OBJCOPY_PROGRAM} M68K_OBJDUMP=${M68K_OBJDUMP_PROGRAM} M68K_NM=${M68K_NM_PROGRAM}
    ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/m68k_translate.py)
file(GLOB TRANSLATOR_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/translator/*.py)
# The flag sets of every instruction come from the opcode table's export.
list(APPEND TRANSLATOR_SOURCES ${CMAKE_SOURCE_DIR}/tools/m68k_translate.py ${CMAKE_SOURCE_DIR}/machine/opcode_flags.tsv)

# The module's units. Which files the translation writes follows from the
# metadata (a unit of shared code only gets none), so a change of metadata
# configures again.
file(GLOB_RECURSE UNIT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/translated/*.s)
file(GLOB_RECURSE UNIT_METADATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/translated/*.meta)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${UNIT_METADATA})
execute_process(COMMAND ${TRANSLATE} --list-outputs ${CMAKE_SOURCE_DIR}
                OUTPUT_VARIABLE outputs ERROR_VARIABLE error RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "listing the translated units failed:\n${error}")
endif()
string(REGEX REPLACE "\n$" "" outputs "${outputs}")
string(REPLACE "\n" ";" outputs "${outputs}")
set(TRANSLATED_OUTPUTS "")
set(TRANSLATED_SOURCES "")
foreach(output ${outputs})
  list(APPEND TRANSLATED_OUTPUTS ${TRANSLATED_DIR}/${output})
  if(output MATCHES "\\.cpp$")
    list(APPEND TRANSLATED_SOURCES ${TRANSLATED_DIR}/${output})
  endif()
endforeach()

# One translation of all units (a routine may run into another unit's code
# and calls routines of others), which writes only the files whose text
# changes: the stamp tells when it ran, and only the units that changed are
# compiled again. It keeps what the assembler gave for each unit, so an
# unchanged unit is not assembled again either; and it stops the build when
# the code the routines were made from differs from the committed manifest
# (translated/code_hashes.tsv, refreshed on purpose by tools/translate
# --update-manifest): the module map compares those hashes with the disc.
# The trees of one source tree may share that cache (tools/lib.sh gives
# them build/translate-cache): its entries are keyed by the unit's text and
# the cross tools' versions.
set(MARROWDEEP_TRANSLATE_CACHE "${CMAKE_BINARY_DIR}/translate-cache" CACHE PATH
    "Where the translation keeps what the assembler gave for each unit")
set(TRANSLATED_MANIFEST ${CMAKE_SOURCE_DIR}/translated/code_hashes.tsv)
add_custom_command(OUTPUT ${TRANSLATED_DIR}/translated.stamp
  BYPRODUCTS ${TRANSLATED_OUTPUTS}
  COMMAND ${TRANSLATE} --out-dir ${TRANSLATED_DIR} --manifest ${TRANSLATED_MANIFEST}
          --cache ${MARROWDEEP_TRANSLATE_CACHE} ${CMAKE_SOURCE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${TRANSLATED_DIR}/translated.stamp
  DEPENDS ${UNIT_SOURCES} ${UNIT_METADATA} ${CMAKE_SOURCE_DIR}/translated/catalogue.tsv ${TRANSLATED_MANIFEST}
          ${TRANSLATOR_SOURCES}
  COMMENT "Translating the program module's 68k units" VERBATIM)
add_custom_target(translated_units DEPENDS ${TRANSLATED_DIR}/translated.stamp)

# translate_routines(VAR NAME SOURCE...): 68k sources outside the module (the
# tests' routines, the benchmark's loop), each with its metadata beside it,
# translated into one unit named NAME that declares its own routines, written
# to NAME_generated.cpp in the current build folder. VAR is set to that file
# and its stamp: the sources to give the target that compiles it.
function(translate_routines var name)
  set(metadata "")
  foreach(source ${ARGN})
    string(REGEX REPLACE "\\.s$" ".meta" meta "${source}")
    list(APPEND metadata ${meta})
  endforeach()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name}_generated.cpp)
  set(stamp ${out}.stamp)
  add_custom_command(OUTPUT ${stamp}
    BYPRODUCTS ${out}
    COMMAND ${TRANSLATE} --unit ${ARGN} --name ${name} --out ${out}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${ARGN} ${metadata} ${TRANSLATOR_SOURCES}
    COMMENT "Translating the routines of ${name}" VERBATIM)
  set(${var} ${out} ${stamp} PARENT_SCOPE)
endfunction()
