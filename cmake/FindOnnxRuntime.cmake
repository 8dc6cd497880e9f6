# ONNX Runtime: the library from the npm package, the headers from Debian 13's
# development package, both unpacked by install-deps into the dependency folder.
find_path(OnnxRuntime_INCLUDE_DIR onnxruntime_cxx_api.h
    HINTS "${LUMORA_DEPS_DIR}/trixie/usr/include"
    PATH_SUFFIXES onnxruntime onnxruntime/core/session)
find_library(OnnxRuntime_LIBRARY NAMES onnxruntime libonnxruntime.so.1
    HINTS "${LUMORA_DEPS_DIR}/onnxruntime/lib" NO_DEFAULT_PATH)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(OnnxRuntime REQUIRED_VARS OnnxRuntime_LIBRARY OnnxRuntime_INCLUDE_DIR)

if(OnnxRuntime_FOUND AND NOT TARGET OnnxRuntime::OnnxRuntime)
    # Global: the installation, in another folder, copies the library beside the program.
    add_library(OnnxRuntime::OnnxRuntime SHARED IMPORTED GLOBAL)
    set_target_properties(OnnxRuntime::OnnxRuntime PROPERTIES
        IMPORTED_LOCATION "${OnnxRuntime_LIBRARY}"
        IMPORTED_SONAME "libonnxruntime.so.1")
    target_include_directories(OnnxRuntime::OnnxRuntime SYSTEM INTERFACE "${OnnxRuntime_INCLUDE_DIR}")
endif()
