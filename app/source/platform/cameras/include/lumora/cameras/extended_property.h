// The byte layouts of the extended camera controls and of the night-mode driver controls.
// All fields are little-endian.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace lumora::cameras {

inline constexpr std::uint32_t kEyeGazeCorrection = 40;
inline constexpr std::uint32_t kBackgroundSegmentation = 41;
inline constexpr std::uint32_t kDigitalWindow = 43;

inline constexpr std::uint32_t kPropertyGet = 1;
inline constexpr std::uint32_t kPropertySet = 2;

// The 32-byte header in front of every control value.
struct ExtendedPropertyHeader {
    std::uint32_t version = 0;
    std::uint32_t pinId = 0;
    std::uint32_t size = 0; // header and value
    std::uint32_t result = 0;
    std::uint64_t flags = 0;      // the current or requested mode
    std::uint64_t capability = 0; // the modes offered, as bits

    static constexpr std::size_t kBytes = 32;
    // Null when `bytes` is shorter than the header.
    static std::optional<ExtendedPropertyHeader> parse(const std::vector<std::uint8_t>& bytes);
};

// 24 bytes: the control-set identifier, the control id, then the get or set flags.
std::vector<std::uint8_t> extendedPropertyId(std::uint32_t controlId, std::uint32_t flags);

// 40 bytes: the header {1, whole camera, 40, 0, flags, 0} and eight zero bytes.
std::vector<std::uint8_t> extendedPropertyValue(std::uint64_t flags);

// Night mode through the camera driver.
inline constexpr std::uint32_t kNightModeQuery = 0x90003C00;
inline constexpr std::uint32_t kNightModeSet = 0x90003C24;
inline constexpr std::size_t kNightModeBytes = 40;
inline constexpr std::uint64_t kNightModeOffered = 0x200;

std::vector<std::uint8_t> nightModeQueryInput();
std::vector<std::uint8_t> nightModeSetInput(bool on);

struct NightModeAnswer {
    std::uint32_t flag = 0; // the current state
    std::uint64_t capabilities = 0;
    std::uint64_t flags = 0;
};
NightModeAnswer parseNightModeAnswer(const std::uint8_t (&bytes)[kNightModeBytes]);

} // namespace lumora::cameras
