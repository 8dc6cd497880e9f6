# Makes an application folder with the library file and the stand-in detector and
# aligner archives, writes three pictures of a white square on black (one face to
# the stand-in detector), and runs the tool over them with auto framing and the
# gallery on: every frame sees the face, and the gallery lists one person.
# Arguments: TOOL, LIBRARY, PYTHON, RETINAFACE_ARCHIVE, YOLOV7_ARCHIVE,
# YOLOX_ARCHIVE, ALIGN_ARCHIVE, WORK_DIR.
file(REMOVE_RECURSE "${WORK_DIR}")
set(app "${WORK_DIR}/app")
file(MAKE_DIRECTORY "${app}/models/fd" "${app}/models/fa" "${WORK_DIR}/in")
file(COPY_FILE "${LIBRARY}" "${app}/libTQAlgo.so")
file(COPY_FILE "${RETINAFACE_ARCHIVE}" "${app}/models/fd/TQFaceDet.edat")
file(COPY_FILE "${YOLOV7_ARCHIVE}" "${app}/models/fd/TQY7Face.edat")
file(COPY_FILE "${YOLOX_ARCHIVE}" "${app}/models/fd/TQYXFace.edat")
file(COPY_FILE "${ALIGN_ARCHIVE}" "${app}/models/fa/TQFaceAlign.edat")

execute_process(
    COMMAND "${PYTHON}" -c "
import sys
w, h = 1280, 720
rows = bytearray()
for y in range(h):
    for x in range(w):
        rows += b'\\xff\\xff\\xff' if 320 <= x < 352 and 192 <= y < 224 else b'\\x00\\x00\\x00'
data = b'P6 %d %d 255\\n' % (w, h) + bytes(rows)
for i in range(3):
    open('%s/frame%d.ppm' % (sys.argv[1], i), 'wb').write(data)
" "${WORK_DIR}/in"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot write the pictures")
endif()

execute_process(
    COMMAND "${TOOL}" --app "${app}" --store "${WORK_DIR}/store" --set autoFrameSwitch=1 --set gallerySwitch=1
            --set galleryFaceInterval=1 --set autoSceneSwitch=0 "${WORK_DIR}/in" "${WORK_DIR}/out"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
message(STATUS "output:\n${out}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lumora-transform failed (${result}):\n${err}")
endif()
foreach(frame 0 1 2)
    if(NOT out MATCHES "frame ${frame}: faces 1, framed 1, output 1280x720, gallery [0-9]+:\\([0-9]+,[0-9]+,[0-9]+,[0-9]+\\)\n")
        message(FATAL_ERROR "frame ${frame} does not show one face and one gallery person")
    endif()
endforeach()
if(NOT out MATCHES "frames: 3, output size: 1280x720\n")
    message(FATAL_ERROR "not three frames of the stream size")
endif()
