# Runs the JVM driver once with -Xcheck:jni on a fresh data folder. Fails when the driver fails
# or when the VM printed any warning about the library's JNI use.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
execute_process(
  COMMAND ${JAVA} -Xcheck:jni --enable-native-access=ALL-UNNAMED -cp ${CLASSPATH}
          storybook.jvmtest.Driver ${VARIANT} ${LIBRARY} ${PROBE} ${ASSETS} ${DATA_DIR}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
message("${output}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the JVM driver (${VARIANT}) failed: ${status}")
endif()
string(REGEX MATCHALL "[^\n]*WARNING[^\n]*" warnings "${output}")
if(warnings)
  list(JOIN warnings "\n" lines)
  message(FATAL_ERROR "the VM warned about JNI use:\n${lines}")
endif()
