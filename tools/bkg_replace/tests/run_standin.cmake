# Makes an application folder with the library file and the stand-in archives under
# their shipped names, draws a white square on black (a "person" for both stand-ins),
# and runs the tool on a picture, a folder of pictures and a video made from it.
# Arguments: TOOL, LIBRARY, PYTHON, FFMPEG, MATTING_ARCHIVE, ARCHIVE_DIR, WORK_DIR.
file(REMOVE_RECURSE "${WORK_DIR}")
set(app "${WORK_DIR}/app")
set(store "${WORK_DIR}/store")
file(MAKE_DIRECTORY "${app}/models/bkg" "${WORK_DIR}/frames")
file(COPY_FILE "${LIBRARY}" "${app}/libTQAlgo.so")
file(COPY_FILE "${MATTING_ARCHIVE}" "${app}/models/bkg/TQBkgSeg.edat")
file(COPY_FILE "${ARCHIVE_DIR}/TQYXSeg-b.edat" "${app}/models/bkg/TQYXSeg-b.edat")
file(COPY_FILE "${ARCHIVE_DIR}/TQYXSeg-s.edat" "${app}/models/bkg/TQYXSeg-s.edat")

# A white square on a red-and-black check (so blur and grey show), and a green picture.
execute_process(
    COMMAND "${PYTHON}" -c "
import sys
def write(path, w, h, colour):
    rows = bytearray()
    for y in range(h):
        for x in range(w):
            rows += colour(x, y)
    open(path, 'wb').write(b'P6 %d %d 255\\n' % (w, h) + bytes(rows))
person = lambda x, y: b'\\xff\\xff\\xff' if 64 <= x < 192 and 64 <= y < 192 else (b'\\x80\\x00\\x00' if (x // 8 + y // 8) % 2 else b'\\x00\\x00\\x00')
for i in range(3):
    write(sys.argv[1] + '/frame%d.ppm' % i, 320, 320, person)
write(sys.argv[2], 100, 60, lambda x, y: b'\\x00\\xc8\\x00')
" "${WORK_DIR}/frames" "${WORK_DIR}/green.ppm"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot write the pictures")
endif()

function(run_tool expected)
    execute_process(
        COMMAND "${TOOL}" --app "${app}" --store "${store}" ${ARGN}
        RESULT_VARIABLE result
        OUTPUT_VARIABLE out
        ERROR_VARIABLE err)
    message(STATUS "output:\n${out}")
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "lumora-bkg-replace ${ARGN} failed (${result}):\n${err}")
    endif()
    if(NOT out MATCHES "${expected}")
        message(FATAL_ERROR "unexpected output of lumora-bkg-replace ${ARGN}; expected:\n${expected}\n"
                            "library records:\n${err}")
    endif()
endfunction()

set(frame "${WORK_DIR}/frames/frame0.ppm")
foreach(mode 0 1 2)
    run_tool("^config: [^\n]+/configs/bkgSeg/big/cpu.ini\n${frame} -> ${WORK_DIR}/mode${mode}.png\n$"
             --mode ${mode} "${frame}" "${WORK_DIR}/mode${mode}.png")
endforeach()
run_tool("-> ${WORK_DIR}/mode3.png\n$" --mode 3 --picture "${WORK_DIR}/green.ppm" "${frame}" "${WORK_DIR}/mode3.png")
run_tool("frame2.ppm -> ${WORK_DIR}/folder/frame2.png\n$" --mode 1 --blur 1 "${WORK_DIR}/frames" "${WORK_DIR}/folder")
run_tool("^[^\n]+frame0.ppm -> ${WORK_DIR}/noseg.png\n$" --no-seg --mode 2 "${frame}" "${WORK_DIR}/noseg.png")
foreach(file mode0.png mode1.png mode2.png mode3.png folder/frame0.png folder/frame1.png folder/frame2.png noseg.png)
    if(NOT EXISTS "${WORK_DIR}/${file}")
        message(FATAL_ERROR "no ${file}")
    endif()
endforeach()

if(FFMPEG)
    execute_process(
        COMMAND "${FFMPEG}" -loglevel error -y -framerate 5 -i "${WORK_DIR}/frames/frame%d.ppm" -c:v mjpeg -q:v 2
                "${WORK_DIR}/input.avi"
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cannot make the video")
    endif()
    run_tool("input.avi -> ${WORK_DIR}/output.avi: 3 frames, 0 failed\n$" --mode 3 --picture "${WORK_DIR}/green.ppm"
             "${WORK_DIR}/input.avi" "${WORK_DIR}/output.avi")
endif()
