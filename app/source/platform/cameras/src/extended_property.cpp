#include "lumora/cameras/extended_property.h"

#include "lumora/camera/guid.h"

namespace lumora::cameras {

namespace {

void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

void put64(std::vector<std::uint8_t>& out, std::size_t at, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

template <typename T> T get(const std::uint8_t* bytes) {
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        value |= static_cast<T>(bytes[i]) << (8 * i);
    }
    return value;
}

} // namespace

std::optional<ExtendedPropertyHeader> ExtendedPropertyHeader::parse(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < kBytes) {
        return std::nullopt;
    }
    const std::uint8_t* p = bytes.data();
    return ExtendedPropertyHeader{get<std::uint32_t>(p),      get<std::uint32_t>(p + 4),  get<std::uint32_t>(p + 8),
                                  get<std::uint32_t>(p + 12), get<std::uint64_t>(p + 16), get<std::uint64_t>(p + 24)};
}

std::vector<std::uint8_t> extendedPropertyId(std::uint32_t controlId, std::uint32_t flags) {
    std::vector<std::uint8_t> id(24, 0);
    const auto set = camera::kExtendedCameraControl.bytes();
    std::copy(set.begin(), set.end(), id.begin());
    put32(id, 16, controlId);
    put32(id, 20, flags);
    return id;
}

std::vector<std::uint8_t> extendedPropertyValue(std::uint64_t flags) {
    std::vector<std::uint8_t> value(40, 0);
    put32(value, 0, 1);
    put32(value, 4, 0xFFFFFFFF);
    put32(value, 8, 40);
    put64(value, 16, flags);
    return value;
}

std::vector<std::uint8_t> nightModeQueryInput() {
    std::vector<std::uint8_t> input(kNightModeBytes, 0);
    put32(input, 0, 0x80000000);
    return input;
}

std::vector<std::uint8_t> nightModeSetInput(bool on) {
    std::vector<std::uint8_t> input(kNightModeBytes, 0);
    put32(input, 0, on ? 1 : 0);
    return input;
}

NightModeAnswer parseNightModeAnswer(const std::uint8_t (&bytes)[kNightModeBytes]) {
    return {get<std::uint32_t>(bytes), get<std::uint64_t>(bytes + 16), get<std::uint64_t>(bytes + 24)};
}

} // namespace lumora::cameras
