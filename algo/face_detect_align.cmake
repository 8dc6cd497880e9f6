# Face detection with alignment and tracking.
list(APPEND TQALGO_SOURCES
    src/face/detect_align/face_tracker.cpp
    src/face/detect_align/face_tracker_boxes.cpp
    src/face/detect_align/face_tracker_scene.cpp
    src/face/detect_align/face_det_align_crop.cpp
    src/face/detect_align/face_det_align_configs.cpp
    src/face/detect_align/face_det_align.cpp
    src/face/detect_align/face_det_align_process.cpp
    src/face/detect_align/face_det_align_draw.cpp
    src/face/detect_align/tq_face_da.cpp
)
list(APPEND TQALGO_FACE_DETECT_ALIGN_TEST_SOURCES
    tests/face/detect_align/face_tracker_test.cpp
    tests/face/detect_align/face_tracker_boxes_test.cpp
    tests/face/detect_align/scene_change_test.cpp
    tests/face/detect_align/face_extend_test.cpp
    tests/face/detect_align/face_det_align_process_test.cpp
    tests/face/detect_align/face_det_align_track_test.cpp
    tests/face/detect_align/face_det_align_draw_test.cpp
    tests/face/detect_align/face_det_align_init_test.cpp
    tests/face/detect_align/face_det_align_standin_test.cpp
)

if(LUMORA_BUILD_TESTS)
    # The end-to-end tests prepare presets stamped with the version of the
    # application folder's library file, made by config.cmake.
    function(tqalgo_face_detect_align_tests_use_test_library)
        add_dependencies(tqalgo_face_detect_align_tests tqalgo_config_test_library)
        target_compile_definitions(tqalgo_face_detect_align_tests PRIVATE
            TQALGO_TEST_APP_DIR="${TQALGO_CONFIG_TEST_APP_DIR}"
            TQALGO_TEST_FILE_VERSION="${TQALGO_CONFIG_TEST_VERSION}")
    endfunction()
    cmake_language(DEFER CALL tqalgo_face_detect_align_tests_use_test_library)
endif()
