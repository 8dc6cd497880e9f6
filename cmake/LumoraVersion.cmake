# Version stamp: every shared library and program carries its version "a.b.c.d"
# in an ELF section of its own (".lumora_version"), which Rinvo::getFileVersion reads
# back from the file on disk, the way a version resource is read on other systems.
set(LUMORA_VERSION_TEMPLATE "${CMAKE_CURRENT_LIST_DIR}/version_stamp.c.in")

# The four-part version that lumora_stamp_version writes, into `out`.
function(lumora_file_version out)
    set(version "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.${PROJECT_VERSION_TWEAK}")
    if(PROJECT_VERSION_TWEAK STREQUAL "")
        set(version "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
    endif()
    set(${out} "${version}" PARENT_SCOPE)
endfunction()

function(lumora_stamp_version target)
    lumora_file_version(LUMORA_FILE_VERSION)
    set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}_version_stamp.c")
    configure_file("${LUMORA_VERSION_TEMPLATE}" "${stamp}" @ONLY)
    target_sources(${target} PRIVATE "${stamp}")
endfunction()
