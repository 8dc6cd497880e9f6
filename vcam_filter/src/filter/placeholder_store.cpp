#include "filter/placeholder_store.h"

#include "filter/module_resources.h"
#include "lumora/vcam/frame_ring.h"
#include "ring/frame_converter.h"

#include <mutex>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace lumora::vcam {

namespace {

constexpr int kBlackWidth = 1280;
constexpr int kBlackHeight = 720;

void addBlackFrame(std::vector<PlaceholderPicture>& store) {
    std::vector<std::uint8_t> bgra(static_cast<std::size_t>(kBlackWidth) * kBlackHeight * 4, 0);
    PlaceholderPicture picture{kBlackWidth, kBlackHeight,
                               std::vector<std::uint8_t>(static_cast<std::size_t>(kBlackWidth) * kBlackHeight * 2)};
    const std::uint8_t* planes[3] = {bgra.data(), nullptr, nullptr};
    const int linesize[3] = {kBlackWidth * 4, 0, 0};
    convertOnce(planes, kFormatBgra, linesize, kBlackWidth, kBlackHeight, kBlackWidth, kBlackHeight,
                picture.pixels.data());
    store.push_back(std::move(picture));
}

bool addResourcePicture(std::vector<PlaceholderPicture>& store, int id) {
    const auto bytes = findResource(id, "PNG");
    if (bytes.empty()) {
        return false;
    }
    const cv::Mat encoded(1, static_cast<int>(bytes.size()), CV_8UC1, const_cast<std::uint8_t*>(bytes.data()));
    const cv::Mat decoded = cv::imdecode(encoded, cv::IMREAD_COLOR);
    if (decoded.empty()) {
        return false;
    }
    cv::Mat bgra;
    cv::cvtColor(decoded, bgra, cv::COLOR_BGR2BGRA);
    PlaceholderPicture picture{bgra.cols, bgra.rows,
                               std::vector<std::uint8_t>(static_cast<std::size_t>(bgra.cols) * bgra.rows * 2)};
    const std::uint8_t* planes[3] = {bgra.data, nullptr, nullptr};
    const int linesize[3] = {static_cast<int>(bgra.step[0]), 0, 0};
    convertOnce(planes, kFormatBgra, linesize, bgra.cols, bgra.rows, bgra.cols, bgra.rows, picture.pixels.data());
    store.push_back(std::move(picture));
    return true;
}

} // namespace

bool load_placeholder_internal(std::vector<PlaceholderPicture>& store) {
    store.clear();
    store.reserve(kPlaceholderCount);
    addBlackFrame(store);
    for (int id : kPlaceholderResources) {
        if (!addResourcePicture(store, id)) {
            return false;
        }
    }
    return true;
}

const std::vector<PlaceholderPicture>* placeholderStore() {
    static std::mutex lock;
    static std::vector<PlaceholderPicture> store;
    static bool loaded = false;
    std::lock_guard guard(lock);
    if (!loaded) {
        loaded = load_placeholder_internal(store);
    }
    return loaded ? &store : nullptr;
}

} // namespace lumora::vcam
