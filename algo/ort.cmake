# ONNX Runtime back end.
list(APPEND TQALGO_SOURCES
    src/infer/ort/infer_engine_ort.cpp
    src/infer/ort/infer_engine_ort_load.cpp
    src/infer/ort/infer_engine_ort_shapes.cpp
    src/infer/ort/infer_engine_ort_run.cpp
    src/infer/ort/ort_environment.cpp
    src/infer/ort/ort_shape.cpp
    src/infer/ort/ort_cache_dir.cpp
    src/infer/ort/ort_vitis_ai.cpp
)
list(APPEND TQALGO_ORT_TEST_SOURCES
    tests/ort/infer_engine_ort_run_test.cpp
    tests/ort/infer_engine_ort_load_test.cpp
    tests/ort/infer_engine_ort_results_test.cpp
    tests/ort/ort_cache_dir_test.cpp
    tests/ort/ort_telemetry_test.cpp
)
