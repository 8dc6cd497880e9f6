# OpenCV DNN back end (inference type 0).
list(APPEND TQALGO_SOURCES
    src/infer/dnn/infer_engine_dnn.cpp
    src/infer/dnn/infer_engine_dnn_load.cpp
    src/infer/dnn/infer_engine_dnn_shapes.cpp
    src/infer/dnn/infer_engine_dnn_run.cpp
)
list(APPEND TQALGO_DNN_TEST_SOURCES
    tests/dnn/infer_engine_dnn_load_test.cpp
    tests/dnn/infer_engine_dnn_shapes_test.cpp
    tests/dnn/infer_engine_dnn_run_test.cpp
    tests/dnn/engine_cross_check_test.cpp
)

if(LUMORA_BUILD_TESTS)
    # OpenCV picks its OpenCL device once per process, so the OpenCL run has a
    # program of its own that selects the device before anything else runs.
    add_executable(tqalgo_dnn_opencl_tests
        tests/dnn/opencl_test_main.cpp
        tests/dnn/infer_engine_dnn_opencl_test.cpp
    )
    target_include_directories(tqalgo_dnn_opencl_tests PRIVATE src)
    target_link_libraries(tqalgo_dnn_opencl_tests PRIVATE tqalgo_core lumora_standin_models GTest::gtest GTest::gmock)
    lumora_target_warnings(tqalgo_dnn_opencl_tests)
    gtest_discover_tests(tqalgo_dnn_opencl_tests DISCOVERY_TIMEOUT 60)
endif()
