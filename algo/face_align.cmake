# Face landmark alignment.
list(APPEND TQALGO_SOURCES
    src/face/align/face_align_module.cpp
    src/face/align/face_align_points.cpp
    src/face/align/face_align.cpp
    src/face/align/face_align_process.cpp
    src/face/align/face_align_base_config.cpp
    src/face/align/tq_face_align.cpp
    src/face/align/align_configs.cpp
)
list(APPEND TQALGO_FACE_ALIGN_TEST_SOURCES
    tests/face/align/face_align_best_config_test.cpp
    tests/face/align/face_align_init_test.cpp
    tests/face/align/face_align_process_test.cpp
    tests/face/align/face_align_concurrency_test.cpp
    tests/face/align/face_align_standin_test.cpp
    tests/face/align/align_configs_test.cpp
)

if(LUMORA_BUILD_TESTS)
    # The tests stamp their preset files with the version of the application
    # folder's library file, made by config.cmake.
    function(tqalgo_face_align_tests_use_test_library)
        add_dependencies(tqalgo_face_align_tests tqalgo_config_test_library)
        target_compile_definitions(tqalgo_face_align_tests PRIVATE
            TQALGO_TEST_APP_DIR="${TQALGO_CONFIG_TEST_APP_DIR}"
            TQALGO_TEST_FILE_VERSION="${TQALGO_CONFIG_TEST_VERSION}")
    endfunction()
    cmake_language(DEFER CALL tqalgo_face_align_tests_use_test_library)
endif()
