cmake_minimum_required(VERSION 3.25)
# Two runs in one work directory: while `flock` holds the directory's lock file, as a running
# section does, the companion's section run must refuse and leave the directory as it was;
# once the lock is free the same run succeeds.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/Surfer)
set(section ${BATCH} section ${SOURCE}/data/Demo/stations.dat --code 0 --layer 0:500 --dir ${WORK}/Surfer)
execute_process(COMMAND flock ${WORK}/Surfer/zarnik5.lock ${section}
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 1 OR NOT err MATCHES "is in use by another map or section run")
  message(FATAL_ERROR "a run in a locked directory was not refused (${code}):\n${out}\n${err}")
endif()
foreach(file working.dat WorkingP.dat zarnik5.bas)
  if(EXISTS ${WORK}/Surfer/${file})
    message(FATAL_ERROR "the refused run wrote ${file}")
  endif()
endforeach()
execute_process(COMMAND ${section}
  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT EXISTS ${WORK}/Surfer/zarnik5.bas)
  message(FATAL_ERROR "the run failed once the directory was free (${code}):\n${out}\n${err}")
endif()
