# Compiles one HTML Help project into its .chm file, run as
#   cmake -DCHMCMD=... -DSOURCE_DIR=... -DSTAGE_DIR=... -DPROJECT=x.hhp -DOUTPUT=.../x.chm -P CompileChm.cmake
# chmcmd writes the file its project names next to the project and exits 0
# even when it finds no project, so the sources are copied to a staging
# folder of the build tree, and the step fails unless chmcmd succeeded,
# warned of nothing and wrote the file the project names.
foreach(variable CHMCMD SOURCE_DIR STAGE_DIR PROJECT OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "CompileChm.cmake: ${variable} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${STAGE_DIR})
file(COPY ${SOURCE_DIR}/ DESTINATION ${STAGE_DIR})

file(STRINGS ${STAGE_DIR}/${PROJECT} compiled REGEX "^Compiled file=")
string(REGEX REPLACE "^Compiled file=" "" compiled "${compiled}")
get_filename_component(wanted ${OUTPUT} NAME)
if(NOT compiled STREQUAL wanted)
  message(FATAL_ERROR "${PROJECT} compiles to \"${compiled}\", the build expects ${wanted}")
endif()

execute_process(COMMAND ${CHMCMD} --no-html-scan ${PROJECT}
  WORKING_DIRECTORY ${STAGE_DIR}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE log
  ERROR_VARIABLE log)
if(NOT result EQUAL 0 OR NOT EXISTS ${STAGE_DIR}/${compiled} OR log MATCHES "Warning:|Error:|Can't")
  message(FATAL_ERROR "chmcmd could not compile ${SOURCE_DIR}/${PROJECT} (exit ${result}):\n${log}")
endif()
file(COPY_FILE ${STAGE_DIR}/${compiled} ${OUTPUT})
