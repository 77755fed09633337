# cmake -DPROGRAM=<program> -DARGUMENT=<argument> -DOUTPUT=<file> [-DGZIP=ON] -P ProgramOutput.cmake
# Writes what the program prints for the argument into the file, compressed
# without a time stamp with GZIP (as Debian wants manual pages). A program
# that fails leaves no file behind.
execute_process(COMMAND ${PROGRAM} ${ARGUMENT} OUTPUT_FILE ${OUTPUT}.tmp RESULT_VARIABLE result
                ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  file(REMOVE ${OUTPUT}.tmp)
  message(FATAL_ERROR "${PROGRAM} ${ARGUMENT} failed (${result}): ${errors}")
endif()
if(GZIP)
  execute_process(COMMAND gzip -9 -n -f ${OUTPUT}.tmp RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${OUTPUT}.tmp")
  endif()
  file(RENAME ${OUTPUT}.tmp.gz ${OUTPUT})
else()
  file(RENAME ${OUTPUT}.tmp ${OUTPUT})
endif()
