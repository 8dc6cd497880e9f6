# Face segmentation: the segmenter with its network, its mask and its presets.
list(APPEND TQALGO_SOURCES
    src/face/seg/face_seg_module.cpp
    src/face/seg/face_seg_postprocess.cpp
    src/face/seg/face_seg.cpp
    src/face/seg/face_seg_base_config.cpp
    src/face/seg/tq_face_seg.cpp
)
list(APPEND TQALGO_FACE_SEG_TEST_SOURCES
    tests/face/seg/face_seg_best_config_test.cpp
    tests/face/seg/face_seg_init_test.cpp
    tests/face/seg/face_seg_postprocess_test.cpp
    tests/face/seg/face_seg_process_test.cpp
    tests/face/seg/face_seg_e2e_test.cpp
)

if(LUMORA_BUILD_TESTS)
    # The tests stamp their preset files with the version of the application
    # folder's library file, made by config.cmake.
    function(tqalgo_face_seg_tests_use_test_library)
        add_dependencies(tqalgo_face_seg_tests tqalgo_config_test_library)
        target_compile_definitions(tqalgo_face_seg_tests PRIVATE
            TQALGO_TEST_APP_DIR="${TQALGO_CONFIG_TEST_APP_DIR}"
            TQALGO_TEST_FILE_VERSION="${TQALGO_CONFIG_TEST_VERSION}")
    endfunction()
    cmake_language(DEFER CALL tqalgo_face_seg_tests_use_test_library)
endif()
