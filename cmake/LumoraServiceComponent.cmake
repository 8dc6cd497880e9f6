# A service client component: a shared library named after its runtime-class
# namespace, on the WinRT stand-in, with its own copy of the service envelope.
function(lumora_service_component target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "NAMESPACE;ALIAS" "SOURCES")
    add_library(${target} SHARED ${ARG_SOURCES})
    add_library(${ARG_ALIAS} ALIAS ${target})
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_NAMESPACE})
    target_include_directories(${target} PUBLIC include PRIVATE src)
    target_link_libraries(${target} PUBLIC Lumora::winrt PRIVATE Lumora::service_envelope)
    lumora_target_warnings(${target})
    lumora_stamp_version(${target})
endfunction()

# The tests of a component. They reach it only through activation by name, which
# finds its classes once the library is loaded: keep it needed although no symbol
# of it is used. COMPONENT_LIBRARY is the library's path, for its exported entries.
function(lumora_service_component_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "COMPONENT" "SOURCES")
    add_executable(${target} ${ARG_SOURCES})
    target_compile_definitions(${target} PRIVATE COMPONENT_LIBRARY="$<TARGET_FILE:${ARG_COMPONENT}>")
    target_link_options(${target} PRIVATE "LINKER:--no-as-needed")
    target_link_libraries(${target} PRIVATE ${ARG_COMPONENT} Lumora::service_envelope_testing GTest::gtest_main)
    lumora_target_warnings(${target})
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 30)
endfunction()
