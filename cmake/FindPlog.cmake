# plog is header-only; install-deps unpacks Debian 13's package into the dependency folder.
find_path(Plog_INCLUDE_DIR plog/Log.h
    HINTS "${LUMORA_DEPS_DIR}/trixie/usr/include"
    PATHS /usr/include /usr/local/include)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Plog REQUIRED_VARS Plog_INCLUDE_DIR)

if(Plog_FOUND AND NOT TARGET Plog::Plog)
    add_library(Plog::Plog INTERFACE IMPORTED)
    set_target_properties(Plog::Plog PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${Plog_INCLUDE_DIR}")
    target_include_directories(Plog::Plog SYSTEM INTERFACE "${Plog_INCLUDE_DIR}")
endif()
