// Identifiers of control sets, laid out as the cameras' property blobs carry them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lumora::camera {

struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    friend bool operator==(const Guid&, const Guid&) = default;

    // The 16 bytes: the first three fields little-endian, then data4 as it stands.
    std::array<std::uint8_t, 16> bytes() const;
    // "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", upper case, no braces.
    std::string text() const;
};

// The extended camera controls: eye-gaze correction, background segmentation, digital window.
inline constexpr Guid kExtendedCameraControl{
    0x1CB79112, 0xC0D2, 0x4213, {0x9C, 0xA6, 0xCD, 0x4F, 0xDB, 0x92, 0x79, 0x72}};

} // namespace lumora::camera
