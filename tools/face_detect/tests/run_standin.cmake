# Makes an application folder with the library file and the three stand-in model
# archives under their shipped names, draws a white 16-pixel square on black, and
# runs the tool on it: first with the configuration it prepares (YOLOX-face, no
# points), then with RetinaFace from that configuration (five points), drawing the
# faces. Arguments: TOOL, LIBRARY, PYTHON, RETINAFACE_ARCHIVE, YOLOV7_ARCHIVE,
# YOLOX_ARCHIVE, WORK_DIR.
file(REMOVE_RECURSE "${WORK_DIR}")
set(app "${WORK_DIR}/app")
set(store "${WORK_DIR}/store")
file(MAKE_DIRECTORY "${app}/models/fd")
file(COPY_FILE "${LIBRARY}" "${app}/libTQAlgo.so")
file(COPY_FILE "${RETINAFACE_ARCHIVE}" "${app}/models/fd/TQFaceDet.edat")
file(COPY_FILE "${YOLOV7_ARCHIVE}" "${app}/models/fd/TQY7Face.edat")
file(COPY_FILE "${YOLOX_ARCHIVE}" "${app}/models/fd/TQYXFace.edat")

set(picture "${WORK_DIR}/square.ppm")
execute_process(
    COMMAND "${PYTHON}" -c "
import sys
w, h = 640, 352
rows = bytearray()
for y in range(h):
    for x in range(w):
        rows += b'\\xff\\xff\\xff' if 160 <= x < 176 and 96 <= y < 112 else b'\\x00\\x00\\x00'
open(sys.argv[1], 'wb').write(b'P6 %d %d 255\\n' % (w, h) + bytes(rows))
" "${picture}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot write the picture")
endif()

function(run_tool expected)
    execute_process(
        COMMAND "${TOOL}" --app "${app}" --store "${store}" ${ARGN} "${picture}"
        RESULT_VARIABLE result
        OUTPUT_VARIABLE out
        ERROR_VARIABLE err)
    message(STATUS "output:\n${out}")
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "lumora-face-detect ${ARGN} failed (${result}):\n${err}")
    endif()
    if(NOT out MATCHES "${expected}")
        message(FATAL_ERROR "unexpected output of lumora-face-detect ${ARGN}; expected:\n${expected}\n"
                            "library records:\n${err}")
    endif()
endfunction()

set(number "[0-9]+\\.[0-9]")
set(point " ${number},${number}")
set(box "box 1[56][0-9]\\.[0-9] (9[0-9]|10[0-9])\\.[0-9] 1[67][0-9]\\.[0-9] 1[01][0-9]\\.[0-9]")
set(score "score (0\\.[89][0-9][0-9]|1\\.000)")
set(preset "${store}/[^/]+/configs/faceDet/cpu.ini")
run_tool("^config: ${preset}\nfaces: 1\n0: ${box} ${score} landmarks\n$")
file(GLOB_RECURSE presets "${store}/*/configs/faceDet/cpu.ini")
run_tool("^config: ${preset}\nfaces: 1\n0: ${box} ${score} landmarks${point}${point}${point}${point}${point}\n$"
         --config "${presets}" --algo 0 --draw "${WORK_DIR}/faces.png")
if(NOT EXISTS "${WORK_DIR}/faces.png")
    message(FATAL_ERROR "no drawn picture")
endif()
