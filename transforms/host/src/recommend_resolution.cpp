/*
 * Recommends a capture size from processor strength, memory, power source and number of cameras.
 * The thresholds come from the configuration file, which is completed with defaults on the way.
 * The score scales the clock rate by the core count relative to a base count, and OpenCL lowers
 * the score needed for the top tier.
 */
#include "lutransforms/transformer.h"

#include "lutransforms/support/transform_log.h"
#include "lutransforms/support/transformer_config.h"

#include "rinvo/system_status.h"

namespace tqlu::qlm {

namespace {

constexpr const char* kSection = "rrAuto";

struct Thresholds {
    float baseCores = 4.5f;
    int levelLow = 1200;
    int levelMiddle = 3500;
    int levelHigh = 4200;
};

// Missing keys are written with their defaults so they can be tuned in the file.
Thresholds readThresholds(TransformerConfig& config) {
    Thresholds values;
    float baseCores = 0;
    if (config.getFloat(kSection, "rrBaseCores", baseCores)) {
        // A count of 0 or less would divide the score away; the default stands in.
        if (baseCores > 0)
            values.baseCores = baseCores;
    } else {
        config.setFloat(kSection, "rrBaseCores", values.baseCores);
    }
    const struct {
        const char* key;
        int* value;
    } levels[] = {
        {"rrLevelLow", &values.levelLow}, {"rrLevelMiddle", &values.levelMiddle}, {"rrLevelHigh", &values.levelHigh}};
    // Each entry points into values, so a stored number replaces the default in place, while a
    // missing key leaves the default and writes it to the file.
    for (const auto& level : levels) {
        int stored = 0;
        if (config.getInt(kSection, level.key, stored))
            *level.value = stored;
        else
            config.setInt(kSection, level.key, *level.value);
    }
    return values;
}

} // namespace

cv::Size Transformer::getRecommendResolution(BM_TYPE, int cameras) {
    const bool acPower = Rinvo::isOnACPower();
    TransformerConfig& config = TransformerConfig::getInstance();
    const Thresholds levels = readThresholds(config);

    TransformSysInfo info;
    cv::Size size(640, 360);
    int score = 0;
    if (!config.readSystemInfo(info)) {
        LT_LOGE << "read system info failed";
        // Without system information the power source and cameras play no part. With it, 4000 MB
        // or less keeps 640x360 and a score of 0.
        size = cv::Size(1280, 720);
    } else if (info.totalMemoryMB > 4000) {
        // With the defaults, 8 cores at 2600 MHz give 8 / 4.5 * 2600, cut to 4622. That passes
        // 4200, so one camera on AC power gets 1920x1080, and two or more get 1280x720.
        score = static_cast<int>(static_cast<double>(info.physicalCores) / levels.baseCores * info.CPUFrequencyMHz);
        const bool high = (info.bUseOpenCL && score >= levels.levelMiddle) || score >= levels.levelHigh;
        if (acPower) {
            if (high)
                size = cameras <= 1 ? cv::Size(1920, 1080) : cv::Size(1280, 720);
            else if (score >= levels.levelLow)
                size = cv::Size(1280, 720);
        } else if (high && cameras <= 1) {
            // On battery the middle tier does not exist: a score of 2666 gives 1280x720 on AC
            // power but 640x360 here.
            size = cv::Size(1280, 720);
        }
    }
    LT_LOGI << "recommend:(" << size.width << "," << size.height << ") by cpu score:" << score
            << ", cpu frequencyMHz:" << info.CPUFrequencyMHz << ", cores:" << info.physicalCores
            << ", totalMB:" << info.totalMemoryMB << ", isPowerOk:" << (acPower ? 1 : 0)
            << ",UseOpenCL:" << (info.bUseOpenCL ? 1 : 0) << ",cameras:" << cameras;
    return size;
}

void Transformer::getRecommendResolution(BM_TYPE type, int& width, int& height, int cameras) {
    const cv::Size size = getRecommendResolution(type, cameras);
    width = size.width;
    height = size.height;
}

} // namespace tqlu::qlm
