# cmake -DSOURCE_DIR=<help/> -DSTAGE=<folder with the generated pages> -DCHMCMD=<chmcmd> -DICONV=<iconv>
#       -DOUTPUT=<VistrelHelp.chm> -P compile_help.cmake
#
# Compiles the help: the pages of SOURCE_DIR and the generated pages already in STAGE, with the project file and the
# contents in code page 932 (the viewer reads the title and the contents in the code page of the help's language).

file(GLOB pages RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.html" "${SOURCE_DIR}/*.css")
foreach(page IN LISTS pages)
  configure_file("${SOURCE_DIR}/${page}" "${STAGE}/${page}" COPYONLY)
endforeach()
foreach(file VistrelHelp.hhp contents.hhc)
  execute_process(COMMAND "${ICONV}" -f UTF-8 -t CP932 "${SOURCE_DIR}/${file}"
                  OUTPUT_FILE "${STAGE}/${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${file}: cannot be written in code page 932")
  endif()
endforeach()

file(REMOVE "${STAGE}/VistrelHelp.chm")
execute_process(COMMAND "${CHMCMD}" --verbosity 1 VistrelHelp.hhp WORKING_DIRECTORY "${STAGE}"
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE failed)
# chmcmd ends with 0 after some problems it reports (a warning or an error line): they fail the build too.
if(failed OR NOT EXISTS "${STAGE}/VistrelHelp.chm" OR out MATCHES "[Ee]rror|Warning")
  message(FATAL_ERROR "chmcmd failed:\n${out}")
endif()
configure_file("${STAGE}/VistrelHelp.chm" "${OUTPUT}" COPYONLY)
