#include "rinvo/hardware_info.h"

#include <locale>
#include <sstream>

namespace Rinvo {

std::wstring HardwareInfo::toString() {
    power = getPowerStatus();
    std::wostringstream out;
    out.imbue(std::locale::classic());
    out << L"Power:\t" << (power.acLineStatus == 1 ? L"AC" : L"DC") << L", Battery High : "
        << (power.batteryFlag == 1 ? L"Yes" : L"No") << L"\n";
    out << L"processor:" << processorName << L" , frequency(MHz):" << cpuMHz << L", Physical Cores:" << physicalCores
        << L" , Logical Cores:" << logicalCores << L"\n";
    out << L"Memory(MB) Total:" << totalMemoryMB << L" , Free:" << freeMemoryMB << L"\n";
    out << L"Processor:" << L"\n";
    for (const auto& p : processors) {
        out << L"\t" << p.index << L". name:" << p.name << L", desc : " << p.description << L", manufacturer : "
            << p.manufacturer << L", numberOfCores : " << p.numberOfCores << L", processID : " << p.processId
            << L", threadCount : " << p.threadCount << L", maxClockSpeed : " << p.maxClockSpeed << L"\n";
    }
    out << L"Video Controller:" << L"\n";
    for (const auto& v : videoControllers) {
        out << L"\t" << v.index << L". name:" << v.name << L",deviceID:" << v.pnpDeviceId << L",desc:" << v.description
            << L",driverVersion:" << v.driverVersion << L"\n";
    }
    out << L"NPU Info:" << L"\n";
    for (const auto& n : npus) {
        out << L"\t" << n.index << L". name:" << n.friendlyName << L",deviceID:" << n.hardwareId << L",desc:"
            << n.description << L", Type:" << n.kind << L"\n";
    }
    return out.str();
}

} // namespace Rinvo
