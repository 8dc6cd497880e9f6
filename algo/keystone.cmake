# Keystone detection: the facade, the deep Hough line detector in three stages, the
# corners in the frame and the perspective correction.
find_package(TBB REQUIRED)

list(APPEND TQALGO_SOURCES
    src/keystone/dht/hough/cpu_hough.cpp
    src/keystone/dht/hough/hough_evaluate.cpp
    src/keystone/dht/hough/voting_network_seam.cpp
    src/keystone/dht/hough/dht_second.cpp
    src/keystone/dht/extension_library.cpp
    src/keystone/dht/dht_lines.cpp
    src/keystone/dht/dht_first.cpp
    src/keystone/dht/dht_third.cpp
    src/keystone/dht/dht.cpp
    src/keystone/kst_preprocess.cpp
    src/keystone/kst_corners.cpp
    src/keystone/kst_transform.cpp
    src/keystone/kst_configs.cpp
    src/keystone/keystone_module.cpp
    src/keystone/keystone.cpp
    src/keystone/keystone_base_config.cpp
    src/keystone/tq_keystone.cpp
)
# A vote's bin must not depend on whether the compiler fuses multiplies and adds.
set_source_files_properties(
    src/keystone/dht/hough/cpu_hough.cpp
    src/keystone/dht/hough/hough_evaluate.cpp
    PROPERTIES COMPILE_OPTIONS "-ffp-contract=off;-fno-fast-math")
list(APPEND TQALGO_KEYSTONE_LIBS TBB::tbb)

list(APPEND TQALGO_KEYSTONE_TEST_SOURCES
    tests/keystone/dht/hough/cpu_hough_test.cpp
    tests/keystone/dht/hough/hough_evaluate_test.cpp
    tests/keystone/dht/dht_lines_test.cpp
    tests/keystone/kst_preprocess_test.cpp
    tests/keystone/kst_corners_test.cpp
    tests/keystone/kst_transform_test.cpp
    tests/keystone/keystone_best_config_test.cpp
    tests/keystone/keystone_e2e_test.cpp
    tests/keystone/keystone_init_test.cpp
    tests/keystone/dht/dht_stages_test.cpp
)

if(LUMORA_BUILD_TESTS)
    # The tests stamp their preset files with the version of the application
    # folder's library file, made by config.cmake.
    function(tqalgo_keystone_tests_use_test_library)
        add_dependencies(tqalgo_keystone_tests tqalgo_config_test_library)
        target_compile_definitions(tqalgo_keystone_tests PRIVATE
            TQALGO_TEST_APP_DIR="${TQALGO_CONFIG_TEST_APP_DIR}"
            TQALGO_TEST_FILE_VERSION="${TQALGO_CONFIG_TEST_VERSION}")
    endfunction()
    cmake_language(DEFER CALL tqalgo_keystone_tests_use_test_library)
endif()
