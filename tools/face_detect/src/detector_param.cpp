/*
 * Builds the record for one chosen detector from two places in the configuration file: the
 * detector's own model section and the threshold in [FaceDet].
 */
#include "detector_param.h"

#include <rinvo/settings.h>
#include <rinvo/text_convert.h>
#include <tqalgo/tq_infer_engine.h>

namespace lumora::face_detect {

namespace {

// The model section of each detector in the face detector's configuration files.
const char* const kSections[] = {"FaceDetModelParam", "Y7FaceDetModelParam", "YXFaceDetModelParam"};

} // namespace

// algoType indexes kSections unchecked, so it must be 0, 1 or 2. On failure param may be partly
// filled.
bool detectorParam(const std::filesystem::path& config, int32_t algoType, const _LogParam& logParam, FDParam& param,
                   std::string& error) {
    param.algoType = algoType;
    TQInferEngine engine(logParam);
    if (!engine.ReadInferConfig(config, kSections[algoType], param.inferParam)) {
        error =
            std::string("no inference settings of the detector in [") + kSections[algoType] + "] of " + config.string();
        return false;
    }
    try {
        const Rinvo::Settings settings(Rinvo::fsNarrowToWide(config.string()));
        if (!settings.getFloat("FaceDet", "detThreshold", param.detThreshold, true)) {
            error = "no [FaceDet] detThreshold in " + config.string();
            return false;
        }
    } catch (const std::string& message) {
        // A std::string is not a std::exception, so a handler for the latter in the caller would
        // not catch it; here it becomes an ordinary error.
        error = message;
        return false;
    }
    return true;
}

} // namespace lumora::face_detect
