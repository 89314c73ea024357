# Runs a JVM driver once with -Xcheck:jni on a fresh data folder. Fails when the driver fails
# or when the VM printed any warning about the library's JNI use. Without MAIN it runs Driver for
# VARIANT (with GL_PROBE, if given, drawing); with MAIN it runs that class with ARGS (separated by
# "|").
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
if(DEFINED MAIN)
  string(REPLACE "|" ";" arguments "${ARGS}")
else()
  set(MAIN storybook.jvmtest.Driver)
  set(arguments ${VARIANT} ${LIBRARY} ${PROBE} ${ASSETS} ${DATA_DIR} ${GL_PROBE})
endif()
execute_process(
  COMMAND ${JAVA} -Xcheck:jni --enable-native-access=ALL-UNNAMED -cp ${CLASSPATH}
          ${MAIN} ${arguments}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
message("${output}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the JVM driver (${MAIN} ${VARIANT}) failed: ${status}")
endif()
# A method that throws again and again logs its stack trace once; the rest are counted.
if(VARIANT STREQUAL "throwing")
  foreach(method showRate getVolume isBannerLoaded getPackageName)
    string(REGEX MATCHALL "${method} fails on purpose" traces "${output}")
    list(LENGTH traces count)
    if(NOT count EQUAL 1)
      message(FATAL_ERROR "${method}'s stack trace was logged ${count} times, not once")
    endif()
  endforeach()
  if(NOT output MATCHES "getPackageName has thrown 10 times; only the first stack trace was logged")
    message(FATAL_ERROR "the count of getPackageName's later throws was not logged")
  endif()
endif()
# Lines the log must hold once each, behind the prefix of the log's sink.
if(DEFINED LOG_LINES)
  file(STRINGS ${LOG_LINES} expected REGEX "^[^#]")
  foreach(line ${expected})
    if(line MATCHES "^drawing (.*)")
      if(NOT DRAWS)
        continue()
      endif()
      set(line "${CMAKE_MATCH_1}")
    endif()
    string(REGEX MATCHALL "${LOG_PREFIX}${line}" found "${output}")
    list(LENGTH found count)
    if(NOT count EQUAL 1)
      message(FATAL_ERROR "the log holds ${count} lines \"${LOG_PREFIX}${line}\", not one")
    endif()
  endforeach()
endif()
string(REGEX MATCHALL "[^\n]*WARNING[^\n]*" warnings "${output}")
if(warnings)
  list(JOIN warnings "\n" lines)
  message(FATAL_ERROR "the VM warned about JNI use:\n${lines}")
endif()
