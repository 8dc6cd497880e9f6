# The library's process-wide initialisation over every module.
list(APPEND TQALGO_SOURCES
    src/setting/algo_setting.cpp
)
