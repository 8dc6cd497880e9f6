# Runs the QML test runner on a file whose test functions all pass but whose objects warn,
# and checks that the run fails because of those warnings alone.
# In: RUNNER, INPUT.
execute_process(COMMAND "${RUNNER}" -input "${INPUT}" RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(result EQUAL 0)
    message(FATAL_ERROR "the runner passed a run with QML warnings:\n${all}")
endif()
foreach(expected "Totals: 3 passed, 0 failed" "FAIL! QML warning: .*Binding loop detected" "QML warning\\(s\\): the run fails")
    if(NOT all MATCHES "${expected}")
        message(FATAL_ERROR "missing \"${expected}\" in:\n${all}")
    endif()
endforeach()
