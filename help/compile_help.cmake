# cmake -DSOURCE_DIR=<pages of one language> -DSTAGE=<folder with the generated pages> -DCHMCMD=<chmcmd> -DICONV=<iconv>
#       -DOUTPUT=<the help file> [-DCOMMON_DIR=<folder of the shared style sheet>] [-DCODE_PAGE=CP932]
#       [-DCOMPILED=VistrelHelp.chm] -P compile_help.cmake
#
# Compiles the help: the pages of SOURCE_DIR (and the style sheets of COMMON_DIR) and the generated pages already in
# STAGE, with the project file and the contents in CODE_PAGE (the viewer reads the title and the contents in the code
# page of the help's language). COMPILED is the name the project file gives the help file.
if(NOT CODE_PAGE)
  set(CODE_PAGE CP932)
endif()
if(NOT COMPILED)
  set(COMPILED VistrelHelp.chm)
endif()

foreach(dir IN ITEMS "${COMMON_DIR}" "${SOURCE_DIR}")
  if(dir STREQUAL "")
    continue()
  endif()
  file(GLOB pages RELATIVE "${dir}" "${dir}/*.html" "${dir}/*.css")
  foreach(page IN LISTS pages)
    configure_file("${dir}/${page}" "${STAGE}/${page}" COPYONLY)
  endforeach()
endforeach()
foreach(file VistrelHelp.hhp contents.hhc)
  execute_process(COMMAND "${ICONV}" -f UTF-8 -t ${CODE_PAGE} "${SOURCE_DIR}/${file}"
                  OUTPUT_FILE "${STAGE}/${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${file}: cannot be written in code page ${CODE_PAGE}")
  endif()
endforeach()

file(REMOVE "${STAGE}/${COMPILED}")
execute_process(COMMAND "${CHMCMD}" --verbosity 1 VistrelHelp.hhp WORKING_DIRECTORY "${STAGE}"
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE failed)
# chmcmd ends with 0 after some problems it reports (a warning or an error line): they fail the build too.
if(failed OR NOT EXISTS "${STAGE}/${COMPILED}" OR out MATCHES "[Ee]rror|Warning")
  message(FATAL_ERROR "chmcmd failed:\n${out}")
endif()
configure_file("${STAGE}/${COMPILED}" "${OUTPUT}" COPYONLY)
