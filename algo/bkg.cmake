# Person segmentation and background replacement: the two networks, the pipeline
# with its optical flow, the compositor and the presets.
list(APPEND TQALGO_SOURCES
    src/bkg/bkg_blend.cpp
    src/bkg/bkg_blur.cpp
    src/bkg/bkg_replace.cpp
    src/bkg/bkg_no_seg.cpp
    src/bkg/bkg_optflow.cpp
    src/bkg/bkg_seg_configs.cpp
    src/bkg/bkg_seg_module.cpp
    src/bkg/rvm.cpp
    src/bkg/yx_seg_decode.cpp
    src/bkg/yx_seg.cpp
    src/bkg/bkg_seg.cpp
    src/bkg/bkg_seg_base_config.cpp
    src/bkg/bkg_seg_process.cpp
    src/bkg/tq_bkg_seg.cpp
)
list(APPEND TQALGO_BKG_TEST_SOURCES
    tests/bkg/bkg_blend_test.cpp
    tests/bkg/bkg_replace_test.cpp
    tests/bkg/bkg_best_config_test.cpp
    tests/bkg/bkg_standin_test.cpp
    tests/bkg/bkg_pipeline_test.cpp
    tests/bkg/bkg_flow_frame_test.cpp
    tests/bkg/bkg_init_test.cpp
    tests/bkg/yx_seg_decode_test.cpp
    tests/bkg/yx_seg_letterbox_test.cpp
)

if(LUMORA_BUILD_TESTS)
    # The tests stamp their preset files with the version of the application
    # folder's library file, made by config.cmake.
    function(tqalgo_bkg_tests_use_test_library)
        add_dependencies(tqalgo_bkg_tests tqalgo_config_test_library)
        target_compile_definitions(tqalgo_bkg_tests PRIVATE
            TQALGO_TEST_APP_DIR="${TQALGO_CONFIG_TEST_APP_DIR}"
            TQALGO_TEST_FILE_VERSION="${TQALGO_CONFIG_TEST_VERSION}")
    endfunction()
    cmake_language(DEFER CALL tqalgo_bkg_tests_use_test_library)

    # OpenCV picks its OpenCL device once per process, and the module's initialisation
    # may switch OpenCL off for the whole process: the OpenCL run has its own program.
    add_executable(tqalgo_bkg_opencl_tests
        tests/dnn/opencl_test_main.cpp
        tests/bkg/bkg_opencl_test.cpp
    )
    target_include_directories(tqalgo_bkg_opencl_tests PRIVATE src)
    target_link_libraries(tqalgo_bkg_opencl_tests PRIVATE tqalgo_core lumora_standin_models Lumora::test_support GTest::gtest GTest::gmock)
    add_dependencies(tqalgo_bkg_opencl_tests tqalgo_config_test_library)
    target_compile_definitions(tqalgo_bkg_opencl_tests PRIVATE
        TQALGO_TEST_APP_DIR="${TQALGO_CONFIG_TEST_APP_DIR}" TQALGO_TEST_FILE_VERSION="${TQALGO_CONFIG_TEST_VERSION}")
    lumora_target_warnings(tqalgo_bkg_opencl_tests)
    gtest_discover_tests(tqalgo_bkg_opencl_tests DISCOVERY_TIMEOUT 60)
endif()
