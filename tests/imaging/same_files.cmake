# Runs the sample writer of the native build and of the Windows build (through EMULATOR) and compares every file
# byte for byte.
#   cmake -DEMULATOR=... -DWINDOWS_PROGRAM=... -DNATIVE_PROGRAM=... -DWORK=... -P same_files.cmake
if(NOT EXISTS "${NATIVE_PROGRAM}")
  message(FATAL_ERROR "${NATIVE_PROGRAM} is missing: build the native tree first")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

execute_process(COMMAND "${NATIVE_PROGRAM}" native WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE native_result)
# Relative folder names: the Windows program sees the same working directory through Wine's drive mapping.
execute_process(COMMAND ${EMULATOR} "${WINDOWS_PROGRAM}" windows WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE windows_result)
if(NOT native_result EQUAL 0 OR NOT windows_result EQUAL 0)
  message(FATAL_ERROR "sample writers failed: native ${native_result}, windows ${windows_result}")
endif()

file(GLOB native_files RELATIVE "${WORK}/native" "${WORK}/native/*")
file(GLOB windows_files RELATIVE "${WORK}/windows" "${WORK}/windows/*")
list(LENGTH native_files count)
if(NOT native_files STREQUAL windows_files OR count EQUAL 0)
  message(FATAL_ERROR "different file sets:\nnative: ${native_files}\nwindows: ${windows_files}")
endif()
set(different "")
foreach(name IN LISTS native_files)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/native/${name}" "${WORK}/windows/${name}"
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND different "${name}")
  endif()
endforeach()
if(different)
  message(FATAL_ERROR "files that differ between the builds: ${different}")
endif()
message(STATUS "${count} files identical")
