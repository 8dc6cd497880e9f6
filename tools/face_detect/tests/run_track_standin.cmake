# Makes an application folder with the library file, the three stand-in detector
# archives and the stand-in aligner archive under their shipped names, writes three
# frames (a white 16-pixel square on black, the same again, then the square
# elsewhere on grey), and runs the tool with --track: over the folder, drawing the
# frames, and over a list of two of the pictures. Each frame must show one face with
# the aligner's 68 points and a head pose. Arguments: TOOL, LIBRARY, PYTHON,
# RETINAFACE_ARCHIVE, YOLOV7_ARCHIVE, YOLOX_ARCHIVE, ALIGN_ARCHIVE, WORK_DIR.
file(REMOVE_RECURSE "${WORK_DIR}")
set(app "${WORK_DIR}/app")
set(store "${WORK_DIR}/store")
set(frames "${WORK_DIR}/frames")
file(MAKE_DIRECTORY "${app}/models/fd" "${app}/models/fa" "${frames}")
file(COPY_FILE "${LIBRARY}" "${app}/libTQAlgo.so")
file(COPY_FILE "${RETINAFACE_ARCHIVE}" "${app}/models/fd/TQFaceDet.edat")
file(COPY_FILE "${YOLOV7_ARCHIVE}" "${app}/models/fd/TQY7Face.edat")
file(COPY_FILE "${YOLOX_ARCHIVE}" "${app}/models/fd/TQYXFace.edat")
file(COPY_FILE "${ALIGN_ARCHIVE}" "${app}/models/fa/TQFaceAlign.edat")
file(WRITE "${frames}/notes.txt" "not a picture\n")

execute_process(
    COMMAND "${PYTHON}" -c "
import sys
def frame(path, left, top, background):
    w, h = 640, 352
    rows = bytearray()
    for y in range(h):
        for x in range(w):
            rows += b'\\xff\\xff\\xff' if left <= x < left + 16 and top <= y < top + 16 else bytes([background] * 3)
    open(path, 'wb').write(b'P6 %d %d 255\\n' % (w, h) + bytes(rows))
frame(sys.argv[1] + '/a.ppm', 160, 96, 0)
frame(sys.argv[1] + '/b.ppm', 160, 96, 0)
frame(sys.argv[1] + '/c.ppm', 400, 208, 40)
" "${frames}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot write the pictures")
endif()

function(run_tool expected)
    execute_process(
        COMMAND "${TOOL}" --app "${app}" --store "${store}" --track ${ARGN}
        RESULT_VARIABLE result
        OUTPUT_VARIABLE out
        ERROR_VARIABLE err)
    message(STATUS "output:\n${out}")
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "lumora-face-detect --track ${ARGN} failed (${result}):\n${err}")
    endif()
    if(NOT out MATCHES "${expected}")
        message(FATAL_ERROR "unexpected output of lumora-face-detect --track ${ARGN}; expected:\n${expected}\n"
                            "library records:\n${err}")
    endif()
endfunction()

set(number "-?[0-9]+\\.[0-9]")
set(point " ${number},${number}")
set(points "${point}${point}${point}${point}${point}${point}${point}${point}${point}${point}")
set(points "${points}${points}${points}${points}${points}${points}${point}${point}${point}${point}${point}${point}${point}${point}")
set(box "${number} ${number} ${number} ${number}")
# The first frame's box is the detector's, around the square's cell.
set(detected "box 1[56][0-9]\\.[0-9] (9[0-9]|10[0-9])\\.[0-9] 1[67][0-9]\\.[0-9] 1[01][0-9]\\.[0-9]")
set(face "score (0\\.[89][0-9][0-9]|1\\.000) align ${box} landmarks${points}\n0: pose upDown ${number} turn ${number} tilt ${number}\n")
set(moved "box (39[0-9]|40[0-9])\\.[0-9] (20[0-9]|21[0-9])\\.[0-9] 4[01][0-9]\\.[0-9] 2[12][0-9]\\.[0-9]")
run_tool("^config: best\nframe 0: [^\n]*/a\\.ppm\nfaces: 1\n0: ${detected} ${face}frame 1: [^\n]*/b\\.ppm\nfaces: 1\n0: box ${box} ${face}frame 2: [^\n]*/c\\.ppm\nfaces: 1\n0: ${moved} ${face}$"
         "${frames}" --draw "${WORK_DIR}/drawn")
foreach(name 0000_a 0001_b 0002_c)
    if(NOT EXISTS "${WORK_DIR}/drawn/${name}.png")
        message(FATAL_ERROR "no drawn frame ${name}.png")
    endif()
endforeach()
run_tool("^config: best\nframe 0: [^\n]*/c\\.ppm\nfaces: 1\n0: ${moved} ${face}frame 1: [^\n]*/a\\.ppm\nfaces: 1\n0: ${detected} ${face}$"
         "${frames}/c.ppm" "${frames}/a.ppm")
