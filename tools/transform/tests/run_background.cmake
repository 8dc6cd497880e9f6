# Makes an application folder with the library file and the stand-in background
# archives, then blurs a test pattern and replaces its background with a picture
# that an earlier run of the tool wrote. The worker is waited for on the first
# frame, so the later frames are segmented.
# Arguments: TOOL, LIBRARY, MATTING_ARCHIVE, ARCHIVE_DIR, WORK_DIR.
file(REMOVE_RECURSE "${WORK_DIR}")
set(app "${WORK_DIR}/app")
file(MAKE_DIRECTORY "${app}/models/bkg")
file(COPY_FILE "${LIBRARY}" "${app}/libTQAlgo.so")
file(COPY_FILE "${MATTING_ARCHIVE}" "${app}/models/bkg/TQBkgSeg.edat")
file(COPY_FILE "${ARCHIVE_DIR}/TQYXSeg-b.edat" "${app}/models/bkg/TQYXSeg-b.edat")
file(COPY_FILE "${ARCHIVE_DIR}/TQYXSeg-s.edat" "${app}/models/bkg/TQYXSeg-s.edat")

# The lighting correction is on by default and would wait for face models this
# folder does not hold: these runs look at the background alone.
# The tool prints its frames; the library's records go to the log file in the store.
function(run_tool expected logged)
    file(REMOVE "${WORK_DIR}/store/lumora-transform.log")
    execute_process(
        COMMAND "${TOOL}" --app "${app}" --store "${WORK_DIR}/store" --set autoSceneSwitch=0 ${ARGN}
        RESULT_VARIABLE result
        OUTPUT_VARIABLE out
        ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "lumora-transform ${ARGN} failed (${result}):\n${out}\n${err}")
    endif()
    file(READ "${WORK_DIR}/store/lumora-transform.log" log)
    if(NOT out MATCHES "${expected}" OR NOT log MATCHES "${logged}")
        message(FATAL_ERROR "unexpected output of lumora-transform ${ARGN}; expected:\n${expected}\n${out}\n${err}\n"
                            "and in the log:\n${logged}\n${log}")
    endif()
endfunction()

run_tool("frames: 1, output size: 64x36" "" --frames 1 pattern:64x36 "${WORK_DIR}/picture")
foreach(type 1 3)
    run_tool("frames: 3, output size: 320x180" "BackgroudReplacement Init Succeed."
             --set bgReplaceSwitch=1 --set bgReplaceType=${type} --set bgReplaceWaitStart=1
             --set "bgReplaceImage=${WORK_DIR}/picture/frame_00000.png" --frames 3 pattern:320x180
             "${WORK_DIR}/type${type}")
    if(NOT EXISTS "${WORK_DIR}/type${type}/frame_00002.png")
        message(FATAL_ERROR "no third frame for type ${type}")
    endif()
endforeach()
