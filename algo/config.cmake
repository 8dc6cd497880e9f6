# Configuration tree and device presets.
set(TQALGO_CONFIG_SOURCES
    src/infer/algo_configs_fs.cpp
    src/infer/algo_configs_tree.cpp
    src/infer/algo_configs_user_file.cpp
    src/infer/algo_configs_presets.cpp
    src/infer/openvino_presets.cpp
)
list(APPEND TQALGO_SOURCES ${TQALGO_CONFIG_SOURCES})

# Presets that run on OpenVINO may only be selected when the build has that back end.
if(LUMORA_WITH_OPENVINO)
    set(TQALGO_WITH_OPENVINO 1)
else()
    set(TQALGO_WITH_OPENVINO 0)
endif()
set_property(SOURCE ${TQALGO_CONFIG_SOURCES} APPEND PROPERTY COMPILE_DEFINITIONS
    TQALGO_WITH_OPENVINO=${TQALGO_WITH_OPENVINO})

list(APPEND TQALGO_CONFIG_TEST_SOURCES
    tests/config/algo_configs_tree_test.cpp
    tests/config/algo_configs_user_file_test.cpp
    tests/config/algo_configs_presets_test.cpp
    tests/config/algo_configs_fs_test.cpp
    # The module frame's store checks share the configuration tree's fixtures.
    tests/module/module_frame_store_test.cpp
)

if(LUMORA_BUILD_TESTS)
    # An application folder whose library file carries a version of its own, so the
    # tests see the version read from the file and not one compiled into them.
    set(TQALGO_CONFIG_TEST_APP_DIR "${CMAKE_CURRENT_BINARY_DIR}/tests/config_test_app")
    set(TQALGO_CONFIG_TEST_VERSION "2.10.0.3")
    function(tqalgo_config_test_library)
        add_library(tqalgo_config_test_library SHARED)
        set_target_properties(tqalgo_config_test_library PROPERTIES
            OUTPUT_NAME TQAlgo
            LIBRARY_OUTPUT_DIRECTORY "${TQALGO_CONFIG_TEST_APP_DIR}")
        set(PROJECT_VERSION_MAJOR 2)
        set(PROJECT_VERSION_MINOR 10)
        set(PROJECT_VERSION_PATCH 0)
        set(PROJECT_VERSION_TWEAK 3)
        lumora_stamp_version(tqalgo_config_test_library)
    endfunction()
    tqalgo_config_test_library()

    # The test program is made in tests/; wire it up once it exists.
    function(tqalgo_config_tests_use_test_library)
        add_dependencies(tqalgo_config_tests tqalgo_config_test_library)
        target_compile_definitions(tqalgo_config_tests PRIVATE
            TQALGO_TEST_APP_DIR="${TQALGO_CONFIG_TEST_APP_DIR}"
            TQALGO_TEST_FILE_VERSION="${TQALGO_CONFIG_TEST_VERSION}"
            TQALGO_WITH_OPENVINO=${TQALGO_WITH_OPENVINO})
    endfunction()
    cmake_language(DEFER CALL tqalgo_config_tests_use_test_library)
endif()
