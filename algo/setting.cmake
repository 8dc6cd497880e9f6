# The library's process-wide initialisation over every module.
list(APPEND TQALGO_SOURCES
    src/setting/algo_setting.cpp
)
list(APPEND TQALGO_SETTING_TEST_SOURCES
    tests/setting/algo_setting_test.cpp
)

if(LUMORA_BUILD_TESTS)
    # The presets are stamped with the version of the application folder's library
    # file, made by config.cmake.
    function(tqalgo_setting_tests_use_test_library)
        add_dependencies(tqalgo_setting_tests tqalgo_config_test_library)
        target_compile_definitions(tqalgo_setting_tests PRIVATE
            TQALGO_TEST_APP_DIR="${TQALGO_CONFIG_TEST_APP_DIR}"
            TQALGO_TEST_FILE_VERSION="${TQALGO_CONFIG_TEST_VERSION}")
    endfunction()
    cmake_language(DEFER CALL tqalgo_setting_tests_use_test_library)
endif()
