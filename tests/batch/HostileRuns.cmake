cmake_minimum_required(VERSION 3.25)
# Runs of the command-line companion against a hostile or failing environment. MODE picks one:
#   planted-executor: a work directory holding its own Scripter/scripter; the run must start
#                     the executor of the installation, never the planted one.
#   file-size-limit:  a file-size limit (ulimit -f) in the middle of writing an archive; the
#                     run must end with a message and exit code 1, leaving no file behind, and
#                     an archive that was there before must stay as it was.
# WORK is emptied first.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(MODE STREQUAL "planted-executor")
  file(COPY ${SOURCE}/data/Par DESTINATION ${WORK})
  file(MAKE_DIRECTORY ${WORK}/Surfer/Scripter)
  file(WRITE ${WORK}/Surfer/Scripter/scripter "#!/bin/sh\ntouch ${WORK}/planted-ran\n")
  file(CHMOD ${WORK}/Surfer/Scripter/scripter PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  execute_process(COMMAND ${BATCH} map ${SOURCE}/tests/data/surfer/Small/stations.dat --code 0 --depth 100
                          --dir ${WORK}/Surfer --run ${WORK}/map.png
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(EXISTS ${WORK}/planted-ran)
    message(FATAL_ERROR "the executor planted in the work directory was started")
  endif()
  if(NOT code EQUAL 0 OR NOT EXISTS ${WORK}/map.png)
    message(FATAL_ERROR "the installation's executor drew no map (${code}):\n${out}\n${err}")
  endif()
elseif(MODE STREQUAL "file-size-limit")
  # 64 KiB: the demonstration archive is several times larger.
  execute_process(COMMAND bash -c "ulimit -f 64; exec \"$0\" \"$@\"" ${BATCH} make-archive ${WORK}/limited.sqlite
                          --stations ${SOURCE}/data/Demo/stations.dat --cruise A03
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 1)
    message(FATAL_ERROR "expected exit code 1 from a write cut short, got ${code}:\n${out}\n${err}")
  endif()
  if(NOT err MATCHES "make-archive: .*limited.sqlite")
    message(FATAL_ERROR "no message naming the archive:\n${err}")
  endif()
  file(GLOB left ${WORK}/*)
  if(left)
    message(FATAL_ERROR "files left behind: ${left}")
  endif()
  # An archive that is there already stays whole when its replacement fails part-way.
  execute_process(COMMAND ${BATCH} make-archive ${WORK}/limited.sqlite --stations ${SOURCE}/data/Demo/stations.dat
                          --cruise A03
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the archive could not be made without a limit (${code}):\n${out}\n${err}")
  endif()
  file(SHA256 ${WORK}/limited.sqlite before)
  execute_process(COMMAND bash -c "ulimit -f 64; exec \"$0\" \"$@\"" ${BATCH} make-archive ${WORK}/limited.sqlite
                          --stations ${SOURCE}/data/Demo/stations.dat --cruise B04
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 1)
    message(FATAL_ERROR "expected exit code 1 from a replacement cut short, got ${code}:\n${out}\n${err}")
  endif()
  file(SHA256 ${WORK}/limited.sqlite after)
  if(NOT before STREQUAL after)
    message(FATAL_ERROR "the existing archive was changed by a replacement that failed")
  endif()
  file(GLOB left RELATIVE ${WORK} ${WORK}/*)
  if(NOT left STREQUAL "limited.sqlite")
    message(FATAL_ERROR "files left beside the archive: ${left}")
  endif()
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
