# Face analysis: the module frame and the face detector module.
list(APPEND TQALGO_SOURCES
    src/face/module_frame.cpp
    src/face/single_network_init.cpp
    src/face/face_det_module.cpp
    src/face/face_det_configs.cpp
    src/face/face_det_networks.cpp
    src/face/face_det.cpp
    src/face/face_det_base_config.cpp
    src/face/tq_face_det.cpp
)
list(APPEND TQALGO_FACE_TEST_SOURCES
    tests/face/face_det_best_config_test.cpp
    tests/face/face_det_init_test.cpp
    tests/face/face_det_concurrency_test.cpp
    tests/face/tq_face_det_test.cpp
    tests/face/face_det_real_networks_test.cpp
)

if(LUMORA_BUILD_TESTS)
    # The tests stamp their preset files with the version of the application
    # folder's library file, made by config.cmake.
    function(tqalgo_face_tests_use_test_library)
        add_dependencies(tqalgo_face_tests tqalgo_config_test_library)
        target_compile_definitions(tqalgo_face_tests PRIVATE
            TQALGO_TEST_APP_DIR="${TQALGO_CONFIG_TEST_APP_DIR}"
            TQALGO_TEST_FILE_VERSION="${TQALGO_CONFIG_TEST_VERSION}")
    endfunction()
    cmake_language(DEFER CALL tqalgo_face_tests_use_test_library)
endif()
