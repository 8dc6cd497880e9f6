// Processors, video controllers, memory and disks as management objects.
#include "file_read.h"
#include "lumora/sysinfo/memory.h"
#include "lumora/sysinfo/processor.h"
#include "lumora/sysinfo/sysroot.h"
#include "pci.h"
#include "wmi_classes.h"

namespace lumora::sysinfo {
namespace {

// A missing value leaves the property out of the object instead of storing an empty text.
void putText(WmiObject& object, const char* name, const std::optional<std::string>& value) {
    if (value)
        object[name] = *value;
}

} // namespace

// Gives one object per physical package, not per logical processor. An unreadable processor list
// is reported as kWmiFailed, whereas the other producers here just return no objects.
WmiResult wmiProcessors() {
    auto packages = processorPackages();
    if (!packages)
        return {kWmiFailed, {}};
    WmiResult result;
    for (const auto& package : *packages) {
        WmiObject object;
        putText(object, "Name", package.name);
        putText(object, "Description", package.description);
        putText(object, "Manufacturer", package.vendorId);
        object["NumberOfCores"] = package.cores;
        object["ThreadCount"] = package.threads;
        if (package.maxClockMHz)
            object["MaxClockSpeed"] = *package.maxClockMHz;
        result.objects.push_back(std::move(object));
    }
    return result;
}

WmiResult wmiVideoControllers() {
    WmiResult result;
    for (const auto& device : scanPciDevices(scanAccelerators())) {
        if (!isDisplayController(device))
            continue;
        WmiObject object;
        object["Name"] = pciDescription(device);
        object["Description"] = pciDescription(device);
        // The slot keeps two identical cards apart, since their hardware ids are the same.
        object["PNPDeviceID"] = pciHardwareId(device) + "\\" + device.slot;
        putText(object, "DriverVersion", pciDriverVersion(device));
        result.objects.push_back(std::move(object));
    }
    return result;
}

// The kernel does not describe memory modules to unprivileged readers; one object
// stands for the memory the kernel manages.
WmiResult wmiPhysicalMemory() {
    WmiResult result;
    // When memory cannot be read, the object list stays empty rather than holding a capacity of 0.
    if (auto memory = memoryInfo()) {
        WmiObject object;
        object["Name"] = std::string("Physical Memory");
        object["Capacity"] = std::to_string(memory->totalBytes);
        result.objects.push_back(std::move(object));
    }
    return result;
}

// Block devices backed by hardware (loop, RAM and mapper devices have no "device").
WmiResult wmiDiskDrives() {
    WmiResult result;
    const auto root = systemPath("/sys/block");
    for (const auto& name : listFolder(root)) {
        const auto dir = root / name;
        if (!isFolder(dir / "device"))
            continue;
        WmiObject object;
        auto model = readLine(dir / "device" / "model");
        // A missing or blank model falls back to the kernel's device name, so the caption always
        // has a source.
        object["Caption"] = model && !model->empty() ? *model : name;
        object["PNPDeviceID"] = "BLOCK\\" + name;
        // The kernel counts this size in units of 512 bytes, whatever sector size the disk uses:
        // 1000215216 units are 512110190592 bytes. A count whose product would overflow leaves
        // Size out, and so does an unreadable one; the disk itself is still listed.
        if (auto sectors = readNumber(dir / "size"); sectors && *sectors <= UINT64_MAX / 512)
            object["Size"] = std::to_string(*sectors * 512);
        result.objects.push_back(std::move(object));
    }
    return result;
}

} // namespace lumora::sysinfo
