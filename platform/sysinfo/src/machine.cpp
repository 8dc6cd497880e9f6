/*
 * Maps the machine name that uname gives to an `Architecture` and counts the processors that are
 * online. A failed uname ends as `Unknown`.
 */
#include "lumora/sysinfo/machine.h"

#include <sys/utsname.h>
#include <unistd.h>

namespace lumora::sysinfo {

Architecture architectureOf(std::string_view machine) {
    if (machine == "x86_64" || machine == "amd64")
        return Architecture::X64;
    // Takes "i386" to "i686": four characters, with only the digit after the 'i' free to vary from
    // 3 to 6.
    if (machine == "x86" || (machine.size() == 4 && machine[0] == 'i' && machine.substr(2) == "86" &&
                             machine[1] >= '3' && machine[1] <= '6'))
        return Architecture::X86;
    if (machine == "aarch64" || machine == "arm64" || machine == "aarch64_be")
        return Architecture::Arm64;
    // Must follow the exact match of "arm64", which this prefix would otherwise claim as 32-bit;
    // "armv7l" ends here.
    if (machine.starts_with("arm"))
        return Architecture::Arm;
    if (machine == "ia64")
        return Architecture::Itanium;
    return Architecture::Unknown;
}

Architecture machineArchitecture() {
    utsname name{};
    if (uname(&name) != 0)
        return Architecture::Unknown;
    return architectureOf(name.machine);
}

bool is64Bit(Architecture architecture) {
    return architecture == Architecture::X64 || architecture == Architecture::Arm64 ||
           architecture == Architecture::Itanium;
}

unsigned logicalProcessorCount() {
    long count = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 on failure, so the result is at least 1.
    return count > 0 ? static_cast<unsigned>(count) : 1u;
}

} // namespace lumora::sysinfo
