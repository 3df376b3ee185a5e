# Refuses an include that goes up the layers: a folder's sources may include
# only headers of the folders listed for it. A lower layer reaches a higher
# one only through a hook that the higher one registers at start.
# Run as: cmake -DROOT=<source tree> [-DGENERATED=<generated tree>] -P check_layers.cmake
# (the generated tree holds the translated units the build writes, in the
# same folders).
if(NOT ROOT)
  message(FATAL_ERROR "check_layers: ROOT is not set")
endif()

set(uses_base base)
set(uses_machine base machine)
set(uses_translated base machine translated)
set(uses_os9 base machine os9)
# The devices build on the kernel and do not include each other.
set(uses_disc base machine os9 disc)
set(uses_video base machine os9 video)
set(uses_audio base machine os9 audio)
# The presenter and the update check serve the front end: they may use what
# lies below it, but neither the front end nor each other.
set(uses_present base machine translated os9 disc video audio present)
set(uses_update base machine translated os9 disc video audio update)
# The top: start-up connects everything.
set(uses_frontend base machine translated os9 disc video audio present update frontend)
set(layers base machine translated os9 disc video audio frontend present update)

set(faults "")
set(trees ${ROOT})
if(GENERATED)
  list(APPEND trees ${GENERATED})
endif()
foreach(tree ${trees})
  set(where "")
  if(tree STREQUAL "${GENERATED}")
    set(where "(generated) ")
  endif()
  foreach(layer ${layers})
    file(GLOB_RECURSE sources RELATIVE ${tree}
         ${tree}/${layer}/*.h ${tree}/${layer}/*.hpp ${tree}/${layer}/*.inc ${tree}/${layer}/*.cpp)
    foreach(source ${sources})
      file(STRINGS ${tree}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
      foreach(line ${lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
        string(REGEX MATCH "^[^/]+/" folder "${header}")
        string(REGEX REPLACE "/$" "" folder "${folder}")
        list(FIND uses_${layer} "${folder}" allowed)
        if(allowed LESS 0)
          string(REPLACE ";" " " may "${uses_${layer}}")
          string(APPEND faults "  ${where}${source} includes \"${header}\"; ${layer}/ may include only ${may}\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "includes against the layering:\n${faults}")
endif()
