# Compile settings shared by every deliverable.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Each shared library exports only its API, so it keeps its own logger and its
# own copy of the static common library's singletons.
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

find_program(LUMORA_CCACHE ccache)
if(LUMORA_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_C_COMPILER_LAUNCHER "${LUMORA_CCACHE}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${LUMORA_CCACHE}")
endif()

# Warnings for our own code; dependencies come in as SYSTEM includes.
function(lumora_target_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# Where the dependencies outside Debian 12 were unpacked by scripts/install-deps.sh.
if(DEFINED ENV{LUMORA_DEPS_DIR})
    set(LUMORA_DEPS_DIR "$ENV{LUMORA_DEPS_DIR}" CACHE PATH "Dependency folder")
else()
    set(LUMORA_DEPS_DIR "$ENV{HOME}/.cache/lumora-deps" CACHE PATH "Dependency folder")
endif()

# A sanitized build in its own tree (scripts/sanitize.sh): "address" checks memory
# with AddressSanitizer and UndefinedBehaviorSanitizer, "thread" checks data races
# with ThreadSanitizer.
set(LUMORA_SANITIZE "" CACHE STRING "Sanitizer build: empty, address or thread")
set_property(CACHE LUMORA_SANITIZE PROPERTY STRINGS "" address thread)
if(LUMORA_SANITIZE STREQUAL "address")
    set(lumora_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined)
elseif(LUMORA_SANITIZE STREQUAL "thread")
    set(lumora_sanitize_flags -fsanitize=thread)
elseif(NOT LUMORA_SANITIZE STREQUAL "")
    message(FATAL_ERROR "LUMORA_SANITIZE must be empty, address or thread, not ${LUMORA_SANITIZE}")
endif()
if(lumora_sanitize_flags)
    add_compile_options(${lumora_sanitize_flags} -fno-omit-frame-pointer)
    add_link_options(${lumora_sanitize_flags})
    # Tests are listed when ctest runs, so the sanitizer settings of the run apply to the listing too.
    set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()

# Tests that run the whole program with its interface. At the program's exit the leak
# check reports blocks of Qt Quick's picture and paint caches whose stacks end inside
# Qt's libraries, so it cannot tell them from ours; memory errors are still checked,
# and our own code is leak-checked by its unit tests.
function(lumora_program_tests_without_leak_check)
    if(LUMORA_SANITIZE STREQUAL "address")
        set_tests_properties(${ARGN} PROPERTIES ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0")
    endif()
endfunction()

# A test of the whole program on a virtual X server of its own: TARGET is built from
# SOURCES and finds the program through LUMORA_VIDEO_PROGRAM; SCREEN is the server's
# size (WIDTHxHEIGHT). Program tests draw, encode and stream in software, so they run
# one at a time.
function(lumora_add_program_test)
    cmake_parse_arguments(PROGRAM "" "TARGET;TEST;SCREEN;TIMEOUT" "SOURCES;LIBS;DEFINITIONS;DEPENDS;ENVIRONMENT"
                          ${ARGN})
    find_program(XVFB_RUN xvfb-run REQUIRED)
    find_package(Qt6 6.4 REQUIRED COMPONENTS Gui Test)
    add_executable(${PROGRAM_TARGET} ${PROGRAM_SOURCES})
    set_target_properties(${PROGRAM_TARGET} PROPERTIES AUTOMOC ON)
    target_link_libraries(${PROGRAM_TARGET} PRIVATE Lumora::base Qt6::Gui Qt6::Test ${PROGRAM_LIBS})
    # The private home every program test runs the program in.
    target_include_directories(${PROGRAM_TARGET} PRIVATE ${PROJECT_SOURCE_DIR}/app/tests)
    target_compile_definitions(${PROGRAM_TARGET} PRIVATE LUMORA_VIDEO_PROGRAM="$<TARGET_FILE:LumoraVideo>"
                                                         ${PROGRAM_DEFINITIONS})
    add_dependencies(${PROGRAM_TARGET} LumoraVideo ${PROGRAM_DEPENDS})
    lumora_target_warnings(${PROGRAM_TARGET})
    add_test(NAME ${PROGRAM_TEST}
             COMMAND ${XVFB_RUN} -a -s "-screen 0 ${PROGRAM_SCREEN}x24" $<TARGET_FILE:${PROGRAM_TARGET}>)
    set(environment QT_QPA_PLATFORM=xcb ${PROGRAM_ENVIRONMENT})
    set_tests_properties(${PROGRAM_TEST} PROPERTIES ENVIRONMENT "${environment}" RESOURCE_LOCK lumora_program_xvfb)
    if(PROGRAM_TIMEOUT)
        set_tests_properties(${PROGRAM_TEST} PROPERTIES TIMEOUT ${PROGRAM_TIMEOUT})
    endif()
    lumora_program_tests_without_leak_check(${PROGRAM_TEST})
endfunction()
