// Producers of the objects of each served management class.
#pragma once

#include "lumora/sysinfo/wmi.h"

namespace lumora::sysinfo {

WmiResult wmiProcessors();
WmiResult wmiVideoControllers();
WmiResult wmiOperatingSystem();
WmiResult wmiPhysicalMemory();
WmiResult wmiBios();
WmiResult wmiBaseBoard();
WmiResult wmiDiskDrives();

} // namespace lumora::sysinfo
