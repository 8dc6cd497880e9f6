// Media types and their video format blocks, with the exact structure sizes that
// applications and pins exchange.
#pragma once

#include "lumora/dshow/com.h"

#include <cstdint>
#include <vector>

namespace lumora::dshow {

using REFERENCE_TIME = std::int64_t; // 100-ns units

inline constexpr GUID MEDIATYPE_Video = guidFromText("{D26848DB-CB75-482D-94C5-C91AF9AD194B}");
inline constexpr GUID MEDIASUBTYPE_YUY2 = guidFromText("{03C06901-9733-4DE2-8F09-7960485286B9}");
inline constexpr GUID FORMAT_VideoInfo = guidFromText("{7913668D-F596-47FD-B6CB-788715D98506}");

// Four-character codes of compressions, first character in the low byte.
constexpr std::uint32_t fourcc(char a, char b, char c, char d) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(a)) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b)) << 8 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(c)) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(d)) << 24;
}

struct Rect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct Size {
    std::int32_t cx = 0, cy = 0;
};

struct BitmapInfoHeader {
    std::uint32_t biSize = 0;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 0;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

struct VideoInfoHeader {
    Rect rcSource;
    Rect rcTarget;
    std::uint32_t dwBitRate = 0;
    std::uint32_t dwBitErrorRate = 0;
    REFERENCE_TIME AvgTimePerFrame = 0;
    BitmapInfoHeader bmiHeader;
};
static_assert(sizeof(VideoInfoHeader) == 88);

struct VideoStreamConfigCaps {
    GUID guid;
    std::uint32_t VideoStandard = 0;
    Size InputSize;
    Size MinCroppingSize;
    Size MaxCroppingSize;
    std::int32_t CropGranularityX = 0;
    std::int32_t CropGranularityY = 0;
    std::int32_t CropAlignX = 0;
    std::int32_t CropAlignY = 0;
    Size MinOutputSize;
    Size MaxOutputSize;
    std::int32_t OutputGranularityX = 0;
    std::int32_t OutputGranularityY = 0;
    std::int32_t StretchTapsX = 0;
    std::int32_t StretchTapsY = 0;
    std::int32_t ShrinkTapsX = 0;
    std::int32_t ShrinkTapsY = 0;
    std::int64_t MinFrameInterval = 0;
    std::int64_t MaxFrameInterval = 0;
    std::int32_t MinBitsPerSecond = 0;
    std::int32_t MaxBitsPerSecond = 0;
};
static_assert(sizeof(VideoStreamConfigCaps) == 128);

class MediaType {
public:
    GUID majortype;
    GUID subtype;
    bool bFixedSizeSamples = true;
    bool bTemporalCompression = false;
    std::uint32_t lSampleSize = 0;
    GUID formattype;

    // The format block, as raw bytes of the length the sender gave.
    const std::vector<std::uint8_t>& format() const { return format_; }
    void setFormat(const void* block, std::size_t size);
    // Resized to `size` bytes, zero-filled where it grows; the start of the block.
    std::uint8_t* allocFormat(std::size_t size);

    // The video format header, or null unless the type says FORMAT_VideoInfo and the
    // block holds a whole header.
    const VideoInfoHeader* videoInfo() const;
    VideoInfoHeader* videoInfo();

private:
    std::vector<std::uint8_t> format_;
};

// Types handed out through pointers are freed by their receiver with this.
void DeleteMediaType(MediaType* type);

} // namespace lumora::dshow
