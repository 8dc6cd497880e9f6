# Inference core: records, logging, inference INI, pre-processing, engine facade.
list(APPEND TQALGO_SOURCES
    src/infer/inference_param.cpp
    src/infer/algo_log.cpp
    src/infer/path_text.cpp
    src/infer/tensor_shape.cpp
    src/infer/process_environment.cpp
    src/infer/configs_read.cpp
    src/infer/configs_write.cpp
    src/infer/base_preprocess.cpp
    src/infer/infer_engine_base.cpp
    src/infer/infer_engine_opencl.cpp
    src/infer/infer_engine_factory.cpp
    src/infer/b_inference_engine.cpp
    src/infer/tq_infer_engine.cpp
)
list(APPEND TQALGO_INFER_TEST_SOURCES
    tests/infer/algo_log_test.cpp
    tests/infer/configs_read_test.cpp
    tests/infer/configs_write_test.cpp
    tests/infer/base_preprocess_test.cpp
    tests/infer/infer_engine_base_test.cpp
    tests/infer/infer_engine_opencl_test.cpp
    tests/infer/tq_infer_engine_test.cpp
    tests/infer/tensor_shape_test.cpp
)
