/*
 * Maps a processor or graphics device name to a vendor code by looking for vendor words in the
 * lower-cased name. The tests run in order and the first hit wins, so a name with both "intel" and
 * "amd" yields the Intel code; a name without any of the words yields the Other code.
 */
#include "rinvo/vendor_codes.h"

#include "rinvo/text_convert.h"

#include <cctype>

namespace Rinvo {
namespace {

std::string lowerUtf8(const std::wstring& name) {
    std::string text = toNarrow(name);
    // The search words are ASCII, so lowering byte by byte is enough.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

std::int32_t processorVendorCode(const std::wstring& name) {
    const std::string text = lowerUtf8(name);
    if (text.find("intel") != std::string::npos)
        return kCpuVendorIntel;
    if (text.find("amd") != std::string::npos)
        return kCpuVendorAmd;
    if (text.find("arm") != std::string::npos)
        return kCpuVendorArm;
    return kCpuVendorOther;
}

std::int32_t gpuVendorCode(const std::wstring& name) {
    const std::string text = lowerUtf8(name);
    if (text.find("intel") != std::string::npos)
        return kGpuVendorIntel;
    if (text.find("nvidia") != std::string::npos)
        return kGpuVendorNvidia;
    if (text.find("apple") != std::string::npos)
        return kGpuVendorApple;
    if (text.find("amd") != std::string::npos)
        return kGpuVendorAmd;
    return kGpuVendorOther;
}

} // namespace Rinvo
