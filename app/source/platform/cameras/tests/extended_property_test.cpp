/*
 * Pins the exact bytes exchanged for extended camera properties and for night mode. Identifiers
 * and values are built in one direction, headers and answers parsed in the other, with numbers in
 * little-endian order. The expected bytes are written out by hand, so a changed offset or width
 * shows up here.
 */
#include "lumora/cameras/extended_property.h"

#include <gtest/gtest.h>

namespace lumora::cameras {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The property set GUID in memory order, as it begins an identifier.
const Bytes kSetBytes{0x12, 0x91, 0xB7, 0x1C, 0xD2, 0xC0, 0x13, 0x42, 0x9C, 0xA6, 0xCD, 0x4F, 0xDB, 0x92, 0x79, 0x72};

Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(ExtendedProperty, IdentifierIsSetGuidControlIdAndFlags) {
    // Control 41 is 0x29 and the get flag 1, each four bytes wide, so an identifier has 16 + 4 + 4
    // = 24 bytes.
    EXPECT_EQ(extendedPropertyId(kBackgroundSegmentation, kPropertyGet),
              concat(kSetBytes, {0x29, 0, 0, 0, 0x01, 0, 0, 0}));
    EXPECT_EQ(extendedPropertyId(kEyeGazeCorrection, kPropertySet), concat(kSetBytes, {0x28, 0, 0, 0, 0x02, 0, 0, 0}));
}

TEST(ExtendedProperty, SetValueIsTheFortyByteHeaderAndZeros) {
    // The size field at byte 8 holds 0x28, which is 40, and the flags at byte 16 hold the argument
    // 4.
    Bytes expected{0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x28, 0, 0, 0, 0, 0, 0, 0, 0x04, 0, 0, 0, 0, 0, 0, 0};
    expected.resize(40, 0);
    EXPECT_EQ(extendedPropertyValue(4), expected);
}

TEST(ExtendedProperty, HeaderParsesLittleEndianAndRefusesShortValues) {
    Bytes value(32, 0);
    value[0] = 1;
    value[8] = 40;
    // Setting the lowest and highest byte of the flags proves that all eight are read.
    value[16] = 0x01;
    value[23] = 0x80;
    value[24] = 0x05;
    const auto header = ExtendedPropertyHeader::parse(value);
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->version, 1u);
    EXPECT_EQ(header->size, 40u);
    EXPECT_EQ(header->flags, 0x8000000000000001ull);
    EXPECT_EQ(header->capability, 5u);
    // The capability occupies bytes 24 to 31, so 32 bytes are the least that can be parsed.
    EXPECT_FALSE(ExtendedPropertyHeader::parse(Bytes(31, 0)).has_value());
}

TEST(NightModeBytes, InputsAndAnswer) {
    Bytes query(40, 0);
    query[3] = 0x80;
    EXPECT_EQ(nightModeQueryInput(), query);
    Bytes on(40, 0);
    on[0] = 1;
    EXPECT_EQ(nightModeSetInput(true), on);
    EXPECT_EQ(nightModeSetInput(false), Bytes(40, 0));

    std::uint8_t answer[kNightModeBytes] = {};
    answer[0] = 1;
    answer[17] = 0x02; // 0x200
    answer[24] = 7;
    const NightModeAnswer parsed = parseNightModeAnswer(answer);
    EXPECT_EQ(parsed.flag, 1u);
    EXPECT_EQ(parsed.capabilities, 0x200u);
    EXPECT_EQ(parsed.flags, 7u);
}

} // namespace
} // namespace lumora::cameras
