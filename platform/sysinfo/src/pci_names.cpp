/*
 * Builds a readable description of a PCI device from its vendor id, its class code and its
 * accelerator mark. `pciDescription` tries the most specific wording first: a graphics name, then
 * a neural-processor name, then vendor plus base class. The lookups return views of string
 * literals, so the views stay valid for the whole run.
 */
#include "pci.h"

#include <string_view>

namespace lumora::sysinfo {
namespace {

constexpr std::uint16_t kIntel = 0x8086;
constexpr std::uint16_t kAmd = 0x1022;
constexpr std::uint16_t kAti = 0x1002; // AMD's graphics vendor id
constexpr std::uint16_t kNvidia = 0x10de;
constexpr std::uint16_t kApple = 0x106b;

std::string_view vendorName(std::uint16_t vendor) {
    switch (vendor) {
    case kIntel:
        return "Intel(R)";
    case kAmd:
    case kAti:
        return "AMD";
    case kNvidia:
        return "NVIDIA";
    case kApple:
        return "Apple";
    default:
        return {};
    }
}

// The PCI base classes.
std::string_view className(std::uint32_t classCode) {
    // The base class is the top byte of the 24-bit code: 0x020000 shifted right by 16 gives 0x02,
    // a network controller.
    switch (classCode >> 16) {
    case 0x00:
        return "Unclassified device";
    case 0x01:
        return "Mass storage controller";
    case 0x02:
        return "Network controller";
    case 0x03:
        return "Display controller";
    case 0x04:
        return "Multimedia controller";
    case 0x05:
        return "Memory controller";
    case 0x06:
        return "Bridge";
    case 0x07:
        return "Communication controller";
    case 0x08:
        return "Generic system peripheral";
    case 0x09:
        return "Input device controller";
    case 0x0a:
        return "Docking station";
    case 0x0b:
        return "Processor";
    case 0x0c:
        return "Serial bus controller";
    case 0x0d:
        return "Wireless controller";
    case 0x0e:
        return "Intelligent controller";
    case 0x0f:
        return "Satellite communications controller";
    case 0x10:
        return "Encryption controller";
    case 0x11:
        return "Signal processing controller";
    case 0x12:
        return "Processing accelerator";
    case 0x13:
        return "Non-essential instrumentation";
    case 0x40:
        return "Coprocessor";
    default:
        return "Unassigned class";
    }
}

// Unlike `vendorName`, this has a text for unknown vendors too, so a display controller is never
// left without a name.
std::string graphicsName(std::uint16_t vendor) {
    switch (vendor) {
    case kIntel:
        return "Intel(R) Graphics";
    case kAmd:
    case kAti:
        return "AMD Radeon(TM) Graphics";
    case kNvidia:
        return "NVIDIA Graphics";
    case kApple:
        return "Apple Graphics";
    default:
        return "Basic Display Adapter";
    }
}

// A neural-processing device: a driver published an accel node, or the device
// declares itself a processing accelerator.
bool isNeuralProcessor(const PciDevice& device) {
    return device.hasAccelerator || device.classCode >> 16 == 0x12;
}

} // namespace

std::string pciDescription(const PciDevice& device) {
    // Comes before the neural check, so a graphics device whose driver also published an accel
    // node keeps its graphics name.
    if (isDisplayController(device))
        return graphicsName(device.vendor);
    if (isNeuralProcessor(device)) {
        if (device.vendor == kIntel)
            return "Intel(R) AI Boost NPU";
        // Compares with kAmd alone; a device with the kAti id goes on to the general text, as do
        // neural processors of other vendors.
        if (device.vendor == kAmd)
            return "AMD IPU Device";
    }
    // Vendor 0x8086 with class 0x020000 gives "Intel(R) Network controller"; an unknown vendor
    // gives just "Network controller", without a leading space.
    std::string text(vendorName(device.vendor));
    if (!text.empty())
        text += ' ';
    text += className(device.classCode);
    return text;
}

} // namespace lumora::sysinfo
