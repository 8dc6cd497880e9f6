#include "tqalgo/algo_setting.h"

#include "infer/algo_log.h"
#include "infer/path_text.h"
#include "tqalgo/algo_configs.h"
#include "tqalgo/tq_bkg_seg.h"
#include "tqalgo/tq_face_align.h"
#include "tqalgo/tq_face_det.h"
#include "tqalgo/tq_face_seg.h"
#include "tqalgo/tq_keystone.h"

#include <filesystem>

namespace {

using PrepareModule = bool (*)(const _AlgoParam&, std::filesystem::path&);

// The modules the video transforms use, in the order they are prepared. The
// combined detection and alignment prepares itself when it is initialised.
constexpr PrepareModule kModules[] = {
    &TQBkgSeg::GetBestConfigByDeviceInfo,
    &TQKeystone::GetBestConfigByDeviceInfo,
    &TQFaceDet::GetBestConfigByDeviceInfo,
    &TQFaceAlign::GetBestConfigByDeviceInfo,
    &TQFaceSeg::GetBestConfigByDeviceInfo,
};

} // namespace

bool AlgoSetting::GlobalInit(const _AlgoParam& algoParam, const _LogParam& logParam) {
    InitLogFromParam(logParam);
    AlgoConfigs::m_appPath = algoParam.appPath;
    ALGO_LOG_TAG(plog::info, "AlgoSetting::GlobalInit") << "App path: " << PathToUtf8(AlgoConfigs::m_appPath.get());
    std::filesystem::path scratch;
    for (PrepareModule prepare : kModules) {
        if (!prepare(algoParam, scratch)) {
            ALGO_LOG_TAG(plog::error, "AlgoSetting::GlobalInit") << "GetBestConfigByDeviceInfo failed.";
            return false;
        }
    }
    return true;
}
