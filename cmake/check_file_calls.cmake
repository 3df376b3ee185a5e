# Refuses a file call on a path outside the platform layer. Paths are UTF-8
# in the program; the C library's and the standard library's narrow calls
# read them in the Windows code page instead, so a folder named outside it
# breaks them there. Files are opened, created, measured, removed and renamed
# through base/platform.h (base/platform_*.cpp alone may call the host).
# Run as: cmake -DROOT=<source tree> -P check_file_calls.cmake
if(NOT ROOT)
  message(FATAL_ERROR "check_file_calls: ROOT is not set")
endif()

set(folders base machine translated os9 disc video audio frontend present update)
# The calls: fopen/freopen, remove/rename on a path, the file streams,
# std::filesystem, and the Windows calls that take a narrow path.
set(call_pattern "(^|[^A-Za-z0-9_])(fopen|freopen|_wfopen|remove|rename|unlink|stat)[ \t]*\\(|std::(filesystem|ifstream|ofstream|fstream)|#[ \t]*include[ \t]*<(filesystem|fstream)>|(CreateFile|DeleteFile|MoveFile|MoveFileEx|CopyFile|GetFileAttributes|GetFileAttributesEx|FindFirstFile|CreateDirectory)A[ \t]*\\(")

set(faults "")
foreach(folder ${folders})
  file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(source ${sources})
    if(source MATCHES "^base/platform_[a-z0-9]+\\.cpp$")
      continue()
    endif()
    file(STRINGS ${ROOT}/${source} lines REGEX "${call_pattern}")
    foreach(line ${lines})
      # A line that is wholly a comment names a call, it does not make one.
      if(line MATCHES "^[ \t]*//")
        continue()
      endif()
      string(STRIP "${line}" line)
      string(APPEND faults "  ${source}: ${line}\n")
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "file calls outside the platform layer (use base/platform.h):\n${faults}")
endif()
