# Face detection: the face detector module with its three detector networks and their
# suppression.
list(APPEND TQALGO_SOURCES
    src/face/detect/face_det_module.cpp
    src/face/detect/face_det_configs.cpp
    src/face/detect/face_det_networks.cpp
    src/face/detect/face_det.cpp
    src/face/detect/face_det_base_config.cpp
    src/face/detect/tq_face_det.cpp
)
list(APPEND TQALGO_FACE_DETECT_TEST_SOURCES
    tests/face/detect/face_det_best_config_test.cpp
    tests/face/detect/face_det_init_test.cpp
    tests/face/detect/face_det_concurrency_test.cpp
    tests/face/detect/tq_face_det_test.cpp
    tests/face/detect/face_det_real_networks_test.cpp
)
list(APPEND TQALGO_SOURCES
    src/face/detect/face_nms.cpp
    src/face/detect/retinaface_decode.cpp
    src/face/detect/retinaface.cpp
    src/face/detect/yolov7_face_decode.cpp
    src/face/detect/yolov7_face.cpp
    src/face/detect/yolox_face_decode.cpp
    src/face/detect/yolox_face.cpp
)
list(APPEND TQALGO_FACE_DETECT_TEST_SOURCES
    tests/face/detect/face_nms_test.cpp
    tests/face/detect/retinaface_decode_test.cpp
    tests/face/detect/yolov7_face_decode_test.cpp
    tests/face/detect/yolox_face_decode_test.cpp
    tests/face/detect/retinaface_test.cpp
    tests/face/detect/yolov7_face_test.cpp
    tests/face/detect/yolox_face_test.cpp
    tests/face/detect/face_network_refusals_test.cpp
    tests/face/detect/face_network_config_test.cpp
    tests/face/detect/face_network_e2e_test.cpp
)

if(LUMORA_BUILD_TESTS)
    # The tests stamp their preset files with the version of the application
    # folder's library file, made by config.cmake.
    function(tqalgo_face_detect_tests_use_test_library)
        add_dependencies(tqalgo_face_detect_tests tqalgo_config_test_library)
        target_compile_definitions(tqalgo_face_detect_tests PRIVATE
            TQALGO_TEST_APP_DIR="${TQALGO_CONFIG_TEST_APP_DIR}"
            TQALGO_TEST_FILE_VERSION="${TQALGO_CONFIG_TEST_VERSION}")
    endfunction()
    cmake_language(DEFER CALL tqalgo_face_detect_tests_use_test_library)
endif()
