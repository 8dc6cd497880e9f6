#include "lumora/cameras/device_utils.h"

#include <linux/videodev2.h>

namespace utils {

namespace {

using lumora::camera::Guid;

// The subtypes of four-character codes share one base identifier.
constexpr Guid fourccSubtype(std::uint32_t fourcc) {
    return Guid{fourcc, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
}

constexpr std::uint32_t code(char a, char b, char c, char d) {
    return v4l2_fourcc(a, b, c, d);
}

constexpr Guid kRgb24{0xE436EB7D, 0x524F, 0x11CE, {0x9F, 0x53, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};

} // namespace

Guid subtypeOfFourcc(std::uint32_t fourcc) {
    switch (fourcc) {
    case V4L2_PIX_FMT_YUYV:
        return fourccSubtype(code('Y', 'U', 'Y', '2'));
    case V4L2_PIX_FMT_BGR24: // bottom byte blue first: the packed 24-bit RGB of the subtype
        return kRgb24;
    default:
        return fourccSubtype(fourcc);
    }
}

void getSubtypeName(const Guid& subtype, std::string& out) {
    struct Name {
        Guid subtype;
        const char* text;
    };
    static const Name names[] = {
        {fourccSubtype(code('Y', 'U', 'Y', '2')), "MEDIASUBTYPE_YUY2"},
        {fourccSubtype(code('Y', 'V', 'Y', 'U')), "MEDIASUBTYPE_YVYU"},
        {fourccSubtype(code('M', 'J', 'P', 'G')), "MEDIASUBTYPE_MJPG"},
        {kRgb24, "MEDIASUBTYPE_RGB24"},
        {fourccSubtype(code('N', 'V', '1', '2')), "MEDIASUBTYPE_NV12"},
    };
    for (const Name& name : names) {
        if (name.subtype == subtype) {
            out = name.text;
            return;
        }
    }
    out = "Unkown Format," + subtype.text();
}

} // namespace utils
