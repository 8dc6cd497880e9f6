# One module of the main program: a static library `lumora_<NAME>` (alias
# `Lumora::<NAME>`) with its public headers under include/lumora/<NAME>/, its private
# sources under src/, and its tests (and test helpers) in tests/ (and testing/) beside.
#
#   lumora_add_module(NAME pipeline
#       SOURCES src/video_process.cpp ...
#       DEPENDS Qt6::Core ...           # what the public headers need
#       PRIVATE_DEPENDS Plog::Plog ...) # what only the sources need
#
# Every module's headers are included by their path from include/, so a module sees
# another one's headers only by linking it.
function(lumora_add_module)
    cmake_parse_arguments(PARSE_ARGV 0 ARG "" "NAME" "SOURCES;DEPENDS;PRIVATE_DEPENDS")
    set(target lumora_${ARG_NAME})
    # The public headers are sources too, so that moc sees the QObjects they declare.
    file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/include/lumora/${ARG_NAME}/*.h")
    add_library(${target} STATIC ${ARG_SOURCES} ${headers})
    add_library(Lumora::${ARG_NAME} ALIAS ${target})
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    target_include_directories(${target} PUBLIC include PRIVATE src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
    lumora_target_warnings(${target})
    if(LUMORA_BUILD_TESTS)
        if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/testing/CMakeLists.txt")
            add_subdirectory(testing)
        endif()
        if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/tests/CMakeLists.txt")
            add_subdirectory(tests)
        endif()
    endif()
endfunction()

# A Qt Test program `name` from name.cpp (and ARGN) on `module`, run offscreen by ctest.
function(lumora_add_qt_test module name)
    add_executable(${name} ${name}.cpp ${ARGN})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE ${module} Qt6::Test)
    lumora_target_warnings(${name})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()
