// Prints the system and hardware report of this machine, or of the fixture tree
// given with --root (a folder holding proc/, sys/ and etc/ files).
#include "lumora/sysinfo/sysroot.h"
#include "rinvo/hardware_info.h"
#include "rinvo/text_convert.h"

#include <cstring>
#include <filesystem>
#include <iostream>

namespace {

constexpr const char* kUsage = "usage: lumora-sysinfo [--root DIR]\n";

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << kUsage;
            return 0;
        }
        if (std::strcmp(argv[i], "--root") != 0 || i + 1 >= argc) {
            std::cerr << kUsage;
            return 2;
        }
        std::error_code error;
        if (!std::filesystem::is_directory(argv[++i], error)) {
            std::cerr << "lumora-sysinfo: " << argv[i] << " is not a folder\n";
            return 2;
        }
        lumora::sysinfo::setSysRoot(argv[i]);
    }
    auto& info = Rinvo::HardwareInfo::instance();
    info.collectProcessorInfo(true);
    std::cout << Rinvo::toNarrow(info.toString()) << std::flush;
    return 0;
}
