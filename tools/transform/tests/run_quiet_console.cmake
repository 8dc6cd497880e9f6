# A normal run of the tool prints its own lines and nothing else: the library's
# diagnostics (hardware detection, model start-ups without models, the OpenCL
# device) go to the log file in the store folder.
# Arguments: TOOL, WORK_DIR, EXPECTED (the tool's own lines), and ARGS (a list).
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(
    COMMAND "${TOOL}" --store "${WORK_DIR}/store" ${ARGS} "${WORK_DIR}/out"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the tool failed (${result}):\n${out}\n${err}")
endif()
if(NOT out STREQUAL EXPECTED)
    message(FATAL_ERROR "standard output is not just the tool's lines:\n${out}")
endif()
# PoCL's compiler counts the warnings of a kernel it builds for the first time on
# standard error itself; that line is not ours to keep quiet.
string(REGEX REPLACE "(^|\n)[0-9]+ warnings? generated\\.\n" "\\1" err "${err}")
if(NOT err STREQUAL "")
    message(FATAL_ERROR "standard error is not empty:\n${err}")
endif()
file(READ "${WORK_DIR}/store/lumora-transform.log" log)
if(NOT log MATCHES "Use OpenCL deviceID")
    message(FATAL_ERROR "the library's diagnostics are not in the log file:\n${log}")
endif()
