// Writes argv[3] numbered values into key argv[2] of the registry file argv[1].
#include "lumora/registry/registry.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4) {
        return 2;
    }
    auto registry = lumora::registry::Registry::open(argv[1]);
    if (!registry) {
        return 1;
    }
    const int count = std::stoi(argv[3]);
    for (int i = 0; i < count; ++i) {
        const auto status = registry->setValue(lumora::registry::Root::CurrentUser, argv[2], "v" + std::to_string(i),
                                               lumora::registry::Value::number32(static_cast<std::uint32_t>(i)));
        if (status != lumora::registry::Status::Ok) {
            return 1;
        }
    }
    std::cout << "done" << std::endl;
    return 0;
}
