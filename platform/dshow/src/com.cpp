#include "lumora/dshow/com.h"
#include "lumora/dshow/base/object_count.h"
#include "lumora/dshow/media_type.h"

#include <cstdio>
#include <cstring>

namespace lumora::dshow {

std::string guidText(const GUID& guid) {
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.data1, guid.data2,
                  guid.data3, guid.data4[0], guid.data4[1], guid.data4[2], guid.data4[3], guid.data4[4], guid.data4[5],
                  guid.data4[6], guid.data4[7]);
    return text;
}

namespace {
thread_local int initialisations = 0;
std::atomic<int> liveObjects{0};
std::atomic<int> serverLocks{0};
} // namespace

HRESULT CoInitialize() {
    return initialisations++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
    if (initialisations > 0) {
        --initialisations;
    }
}

void CoFreeUnusedLibraries() {}

void objectCreated() {
    ++liveObjects;
}
void objectDestroyed() {
    --liveObjects;
}
void lockServer(bool lock) {
    lock ? ++serverLocks : --serverLocks;
}
HRESULT canUnloadNow() {
    return liveObjects == 0 && serverLocks == 0 ? S_OK : S_FALSE;
}

void MediaType::setFormat(const void* block, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(block);
    format_.assign(bytes, bytes + size);
}

std::uint8_t* MediaType::allocFormat(std::size_t size) {
    format_.resize(size, 0);
    return format_.data();
}

const VideoInfoHeader* MediaType::videoInfo() const {
    if (!(formattype == FORMAT_VideoInfo) || format_.size() < sizeof(VideoInfoHeader)) {
        return nullptr;
    }
    return reinterpret_cast<const VideoInfoHeader*>(format_.data());
}

VideoInfoHeader* MediaType::videoInfo() {
    return const_cast<VideoInfoHeader*>(static_cast<const MediaType*>(this)->videoInfo());
}

void DeleteMediaType(MediaType* type) {
    delete type;
}

} // namespace lumora::dshow
