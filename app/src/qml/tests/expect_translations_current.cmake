# Every translatable text of the interface's scripts must be in each .ts source, and
# nothing else: lupdate run on a copy must find nothing new and nothing obsolete.
# In: LUPDATE, SOURCE_DIR (app/src/qml), WORK_DIR, LANGUAGES (comma-separated).
string(REPLACE "," ";" languages "${LANGUAGES}")
foreach(lang IN LISTS languages)
    set(name "quillet_${lang}.ts")
    file(COPY "${SOURCE_DIR}/translations/${name}" DESTINATION "${WORK_DIR}")
    execute_process(
        COMMAND "${LUPDATE}" -locations none constants util stores exec middlewares components views -ts "${WORK_DIR}/${name}"
        WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "lupdate failed on ${name}:\n${out}${err}")
    endif()
    if(NOT "${out}${err}" MATCHES "\\(0 new and [0-9]+ already existing\\)")
        message(FATAL_ERROR "${name} lacks texts of the sources; run lupdate:\n${out}${err}")
    endif()
    file(READ "${WORK_DIR}/${name}" updated)
    if(updated MATCHES "type=\"obsolete\"|type=\"vanished\"")
        message(FATAL_ERROR "${name} holds texts the sources no longer have; run lupdate -no-obsolete")
    endif()
endforeach()
