# Runs PROGRAM with TMPDIR at a fresh TEMP_DIR and fails when it fails or leaves anything there.
file(REMOVE_RECURSE "${TEMP_DIR}")
file(MAKE_DIRECTORY "${TEMP_DIR}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "TMPDIR=${TEMP_DIR}" "${PROGRAM}" RESULT_VARIABLE result
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB left RELATIVE "${TEMP_DIR}" "${TEMP_DIR}/*")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} failed (${result}):\n${output}")
endif()
if(left)
    message(FATAL_ERROR "${PROGRAM} left in its temporary folder: ${left}")
endif()
file(REMOVE_RECURSE "${TEMP_DIR}")
