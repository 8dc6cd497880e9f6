# Makes an application folder with the library file and the stand-in keystone
# archive under its shipped name, writes a 1280 x 720 picture and runs the tool on
# it. Arguments: TOOL, LIBRARY, PYTHON, ARCHIVE, WORK_DIR.
file(REMOVE_RECURSE "${WORK_DIR}")
set(app "${WORK_DIR}/app")
file(MAKE_DIRECTORY "${app}/models/kst")
file(COPY_FILE "${LIBRARY}" "${app}/libTQAlgo.so")
file(COPY_FILE "${ARCHIVE}" "${app}/models/kst/TQKeystone.edat")

set(picture "${WORK_DIR}/sheet.ppm")
execute_process(
    COMMAND "${PYTHON}" -c "
import sys
w, h = 1280, 720
row = bytes([200, 200, 200]) * w
open(sys.argv[1], 'wb').write(b'P6 %d %d 255\\n' % (w, h) + row * h)
" "${picture}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot write the picture")
endif()

set(out "${WORK_DIR}/straight.png")
execute_process(
    COMMAND "${TOOL}" --app "${app}" --store "${WORK_DIR}/store" "${picture}" --out "${out}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE err)
message(STATUS "output:\n${output}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lumora-keystone failed (${result}):\n${err}")
endif()
# The stand-in corners of a 1280 x 720 frame (top-right, top-left, bottom-left,
# bottom-right), to a tenth of a pixel.
set(expected "corners: 4\n887\\.[0-9],112\\.5\n392\\.[0-9],112\\.5\n392\\.[0-9],610\\.[0-9]\n887\\.[0-9],610\\.[0-9]\n")
if(NOT output MATCHES "${expected}")
    message(FATAL_ERROR "unexpected corners; expected:\n${expected}\nlibrary records:\n${err}")
endif()
if(NOT EXISTS "${out}")
    message(FATAL_ERROR "no straightened picture written")
endif()
