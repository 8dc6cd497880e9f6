#include "lumora/cameras/device_utils.h"

#include "lumora/camera/video_inputs.h"

#include <plog/Log.h>

#include <algorithm>
#include <map>

namespace utils {

namespace {

constexpr std::size_t kNameBytes = 255;
constexpr std::size_t kPathBytes = 1023;

// Cut to at most `limit` bytes without splitting a UTF-8 sequence.
std::string truncated(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) {
        return text;
    }
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

std::map<std::string, CameraInfo>& infoCache() {
    static std::map<std::string, CameraInfo> cache;
    return cache;
}

std::vector<StreamCaps> capsOf(const lumora::camera::VideoInput& input) {
    std::vector<StreamCaps> caps;
    for (const lumora::camera::FrameFormat& format : input.formats) {
        StreamCaps entry{format.width, format.height, 0, 0, {}};
        getSubtypeName(subtypeOfFourcc(format.fourcc), entry.format);
        const bool known = std::any_of(caps.begin(), caps.end(), [&](const StreamCaps& other) {
            return other.width == entry.width && other.height == entry.height && other.format == entry.format;
        });
        if (!known) {
            caps.push_back(std::move(entry));
        }
    }
    return caps;
}

// Empties the cache and fills it from the video inputs; false when there are none.
bool enumerate(std::map<std::string, CameraInfo>& cache) {
    cache.clear();
    const std::vector<lumora::camera::VideoInput> inputs = lumora::camera::videoInputs();
    if (inputs.empty()) {
        PLOGW << "CreateClassEnumerator failed,hr:" << std::hex << 1; // an empty category
        return false;
    }
    for (const lumora::camera::VideoInput& input : inputs) {
        if (input.devicePath.empty()) {
            continue;
        }
        CameraInfo info{truncated(input.name, kNameBytes), truncated(input.devicePath, kPathBytes), capsOf(input)};
        cache.emplace(info.devicePath, std::move(info));
    }
    return true;
}

void sortAndLog(std::map<std::string, CameraInfo>& cache) {
    int i = 0;
    for (auto& [path, info] : cache) {
        std::stable_sort(info.caps.begin(), info.caps.end(), [](const StreamCaps& a, const StreamCaps& b) {
            return static_cast<long long>(a.width) * a.height > static_cast<long long>(b.width) * b.height;
        });
        PLOGD << i++ << " . name:" << info.name << ", devicePath:" << info.devicePath;
        int j = 0;
        for (const StreamCaps& caps : info.caps) {
            PLOGD << "\t" << j++ << " . resolution:(" << caps.width << "," << caps.height
                  << ") ,format:" << caps.format;
        }
    }
}

} // namespace

int getCameraInfoDShow(const std::string wantedPath, CameraInfo& out) {
    auto& cache = infoCache();
    if (const auto found = cache.find(wantedPath); found != cache.end()) {
        out = found->second;
        return 0;
    }
    if (!enumerate(cache)) {
        return -1;
    }
    sortAndLog(cache);
    for (const auto& [path, info] : cache) {
        if (path.find(wantedPath) != std::string::npos) {
            out = info;
            return 0;
        }
    }
    PLOGW << "Can't find the device: " << wantedPath;
    return -1;
}

} // namespace utils
