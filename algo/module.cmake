# What every algorithm module and every network wrapper shares: the module frame, the
# single-network initialisation steps and the network wrapper skeleton.
list(APPEND TQALGO_SOURCES
    src/module/module_frame.cpp
    src/module/single_network_init.cpp
    src/module/network_wrapper.cpp
    src/module/module_key_file.cpp
    src/module/tensor_lookup.cpp
)
