# Builds one layer probe of the build tree and checks how it ends:
#   cmake -DBUILD_DIR=build -DTARGET=qv_layer_probe_x [-DREFUSED=header] -P build_probe.cmake
# With REFUSED the build must fail because the compiler finds no such header;
# without it the build must succeed.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT REFUSED)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TARGET} does not build:\n${output}")
  endif()
  message(STATUS "${TARGET} builds")
  return()
endif()
if(result EQUAL 0)
  message(FATAL_ERROR "${TARGET} builds: its include of ${REFUSED} is not refused")
endif()
# GCC: "fatal error: a/b.h: No such file or directory"; Clang: "fatal error:
# 'a/b.h' file not found".
string(REGEX REPLACE "([][.+*?^$()|\\])" "\\\\\\1" pattern "${REFUSED}")
string(REGEX MATCH "[^\n]*fatal error: '?${pattern}'?:? (No such file or directory|file not found)"
       refusal "${output}")
if(NOT refusal)
  message(FATAL_ERROR "${TARGET} fails, but not for want of ${REFUSED}:\n${output}")
endif()
message(STATUS "refused as it should be: ${refusal}")
