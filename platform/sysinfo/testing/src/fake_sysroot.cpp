/*
 * Builds a small copy of /proc, /sys and /etc in a temporary folder and points the process-wide
 * system root at it. The constructor sets that root and the destructor returns it to the default,
 * not to the previous value, so trees should not overlap in time. File, folder and link calls pass
 * through place(), which maps absolute system paths below the root. addPci and addAccel build on
 * these calls to lay out devices with the relative links sysfs uses, and buildLaptop fills a whole
 * tree whose numbers the tests repeat.
 */
#include "lumora/sysinfo/testing/fake_sysroot.h"

#include "lumora/sysinfo/sysroot.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

namespace lumora::sysinfo::testing {
namespace {

// Pads with zeros to the given number of digits, not counting the "0x": hex(0x86, 4) gives
// "0x0086". A wider value is not cut.
std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*x", digits, value);
    return text;
}

} // namespace

FakeSysroot::FakeSysroot() {
    setSysRoot(m_dir.path());
}

FakeSysroot::~FakeSysroot() {
    // Runs before m_dir is destroyed, so the root no longer points at the folder by then.
    setSysRoot({});
}

std::filesystem::path FakeSysroot::place(std::string_view path) const {
    // Joining with an absolute path would discard the left side, and the fixture would then write
    // to the real /proc or /sys.
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    return m_dir.path() / path;
}

void FakeSysroot::write(std::string_view path, std::string_view content) {
    auto file = place(path);
    std::filesystem::create_directories(file.parent_path());
    // Truncation lets a test write the same path again to replace its content.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // A failed open leaves the stream in the same failed state, so it is reported here too.
    if (!out)
        throw std::runtime_error("cannot write fixture file " + file.string());
}

void FakeSysroot::makeFolder(std::string_view path) {
    std::filesystem::create_directories(place(path));
}

void FakeSysroot::link(std::string_view path, std::string_view target) {
    auto file = place(path);
    std::filesystem::create_directories(file.parent_path());
    // The target is stored as given and resolved from the folder holding the link, so it may
    // dangle. An existing link makes the call throw, so a slot can be added once per tree.
    std::filesystem::create_directory_symlink(target, file);
}

void FakeSysroot::remove(std::string_view path) {
    // Deletes folders with their content, removes a link without following it, and accepts a
    // missing path.
    std::filesystem::remove_all(place(path));
}

void FakeSysroot::addPci(const PciSpec& spec) {
    const std::string dir = "/sys/devices/pci0000:00/" + spec.slot;
    write(dir + "/vendor", hex(spec.vendor, 4) + "\n");
    write(dir + "/device", hex(spec.device, 4) + "\n");
    // Six digits hold the base class, subclass and programming interface, one byte each: 0x030000
    // has base class 03, display.
    write(dir + "/class", hex(spec.classCode, 6) + "\n");
    write(dir + "/subsystem_vendor", hex(spec.subsystemVendor, 4) + "\n");
    write(dir + "/subsystem_device", hex(spec.subsystemDevice, 4) + "\n");
    write(dir + "/revision", hex(spec.revision, 2) + "\n");
    if (!spec.driver.empty()) {
        // The version is reached in steps: the device's driver link, that driver's module link,
        // then the version file. An empty driverVersion leaves the last file out.
        const std::string module = "/sys/module/" + spec.driver;
        makeFolder(module);
        if (!spec.driverVersion.empty())
            write(module + "/version", spec.driverVersion + "\n");
        // Four steps up lead from /sys/bus/pci/drivers/<driver> to /sys. The link belongs to the
        // driver name, so two devices in one tree cannot name the same driver.
        link("/sys/bus/pci/drivers/" + spec.driver + "/module", "../../../../module/" + spec.driver);
        link(dir + "/driver", "../../../bus/pci/drivers/" + spec.driver);
    }
    link("/sys/bus/pci/devices/" + spec.slot, "../../../devices/pci0000:00/" + spec.slot);
}

void FakeSysroot::addAccel(std::string_view name, std::string_view pciSlot) {
    const std::string node = "/sys/devices/pci0000:00/" + std::string(pciSlot) + "/accel/" + std::string(name);
    makeFolder(node);
    // Three steps up from the node reach pci0000:00, so the link leads back to the PCI device that
    // owns the node.
    link(node + "/device", "../../../" + std::string(pciSlot));
    link("/sys/class/accel/" + std::string(name),
         "../../devices/pci0000:00/" + std::string(pciSlot) + "/accel/" + std::string(name));
}

std::string twoPackageCpuinfo() {
    std::string text;
    int processor = 0;
    for (int package = 0; package < 2; ++package) {
        // Threads are the outer loop, so package 0 lists cores 0, 1, 0, 1 for processors 0 to 3.
        // Package 1 repeats those core ids for processors 4 to 7.
        for (int thread = 0; thread < 2; ++thread) {
            for (int core = 0; core < 2; ++core) {
                text += "processor\t: " + std::to_string(processor++) + "\n";
                text += "vendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 85\n";
                text += "model name\t: Intel(R) Xeon(R) Gold 6130 CPU @ 2.10GHz\nstepping\t: 4\n";
                text += "cpu MHz\t\t: 2095.078\n";
                text += "physical id\t: " + std::to_string(package) + "\n";
                text += "core id\t\t: " + std::to_string(core) + "\n\n";
            }
        }
    }
    return text;
}

void buildLaptop(FakeSysroot& tree) {
    std::string cpuinfo;
    for (int processor = 0; processor < 8; ++processor) {
        cpuinfo += "processor\t: " + std::to_string(processor) + "\n";
        cpuinfo += "vendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 140\n";
        cpuinfo += "model name\t: 11th Gen Intel(R) Core(TM) i7-1165G7 @ 2.80GHz\nstepping\t: 1\n";
        cpuinfo += "cpu MHz\t\t: 1190.515\nphysical id\t: 0\n";
        // Processors 0 and 4 share core 0, 1 and 5 share core 1, and so on: 8 threads on 4 cores.
        cpuinfo += "core id\t\t: " + std::to_string(processor % 4) + "\n\n";
        tree.write("/sys/devices/system/cpu/cpu" + std::to_string(processor) + "/cpufreq/cpuinfo_max_freq",
                   "4700000\n");
    }
    tree.write("/proc/cpuinfo", cpuinfo);
    tree.write("/proc/meminfo", "MemTotal:       16777216 kB\nMemFree:         1048576 kB\n"
                                "MemAvailable:    8388608 kB\n");
    // The slots ascend, and the tests index the enumerated devices in this order.
    tree.addPci({"0000:00:00.0", 0x8086, 0x9a14, 0x060000, 0x1028, 0x0a1f, 0x01, "", ""});
    tree.addPci({"0000:00:02.0", 0x8086, 0x9a49, 0x030000, 0x1028, 0x0a1f, 0x01, "i915", ""});
    tree.addPci({"0000:01:00.0", 0x10de, 0x1f95, 0x030200, 0x1028, 0x0a1f, 0xa1, "nvidia", "550.54.14"});
    // The class is signal processing, not accelerator; the accel node added next is what gets the
    // device named as an NPU.
    tree.addPci({"0000:c4:00.1", 0x1022, 0x1502, 0x118000, 0x1022, 0x1502, 0x00, "amdxdna", ""});
    tree.addAccel("accel0", "0000:c4:00.1");
    tree.write("/sys/class/power_supply/AC/type", "Mains\n");
    tree.write("/sys/class/power_supply/AC/online", "0\n");
    tree.write("/sys/class/power_supply/BAT0/type", "Battery\n");
    tree.write("/sys/class/power_supply/BAT0/present", "1\n");
    tree.write("/sys/class/power_supply/BAT0/status", "Discharging\n");
    tree.write("/sys/class/power_supply/BAT0/capacity", "57\n");
    // 28.5 of 50 Wh agrees with the 57 % above, and at 9.5 W it lasts 3 hours.
    tree.write("/sys/class/power_supply/BAT0/energy_now", "28500000\n");
    tree.write("/sys/class/power_supply/BAT0/energy_full", "50000000\n");
    tree.write("/sys/class/power_supply/BAT0/power_now", "9500000\n");
    tree.write("/sys/class/dmi/id/bios_vendor", "Dell Inc.\n");
    tree.write("/sys/class/dmi/id/bios_date", "03/14/2023\n");
    tree.write("/sys/class/dmi/id/board_vendor", "Dell Inc.\n");
    tree.write("/sys/class/dmi/id/board_name", "0R6JFH\n");
    tree.write("/sys/class/dmi/id/board_version", "A00\n");
    // A marker that the WMI tests search for in the collected values.
    tree.write("/sys/class/dmi/id/board_serial", "SHOULD-NOT-APPEAR\n");
    tree.write("/sys/class/dmi/id/product_serial", "SHOULD-NOT-APPEAR\n");
    tree.write("/etc/os-release", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
                                  "VERSION_ID=\"12\"\n");
    tree.write("/proc/sys/kernel/osrelease", "6.1.0-18-amd64\n");
    // Counted in 512-byte sectors: 1000215216 * 512 = 512110190592 bytes.
    tree.write("/sys/block/nvme0n1/size", "1000215216\n");
    tree.write("/sys/block/nvme0n1/device/model", "PC SN730 NVMe WDC 512GB                 \n");
    tree.write("/sys/block/nvme0n1/device/serial", "SHOULD-NOT-APPEAR\n");
    tree.write("/sys/block/loop0/size", "0\n");
}

} // namespace lumora::sysinfo::testing
