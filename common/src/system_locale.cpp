/*
 * Reports the machine's processor architecture and logical processor count, and the session user's
 * preferred UI languages, by passing on what the lumora::sysinfo calls return.
 */
#include "lumora/sysinfo/machine.h"
#include "lumora/sysinfo/session.h"
#include "rinvo/system_status.h"

namespace Rinvo {

std::string getArchitectureName(std::uint32_t& processors) {
    using lumora::sysinfo::Architecture;
    // Set before the switch, so the caller gets the count even when the architecture turns out
    // unknown.
    processors = lumora::sysinfo::logicalProcessorCount();
    switch (lumora::sysinfo::machineArchitecture()) {
    case Architecture::X86:
        return "x86";
    case Architecture::Arm:
        return "ARM";
    case Architecture::Itanium:
        return "Intel Itanium-based";
    case Architecture::X64:
        return "x64(AMD or Intel)";
    case Architecture::Arm64:
        return "ARM64";
    case Architecture::Unknown:
        break;
    }
    return "Unknown architecture";
}

// The session's language tags are UTF-8 already.
std::vector<std::string> getUserUILanguages() {
    return lumora::sysinfo::preferredUiLanguages();
}

} // namespace Rinvo
