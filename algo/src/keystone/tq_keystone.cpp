#include "tqalgo/tq_keystone.h"

#include "keystone/keystone.h"
#include "keystone/kst_transform.h"

TQKeystone::TQKeystone(const _LogParam& logParam) : m_impl(std::make_unique<Keystone>(logParam)) {}

TQKeystone::TQKeystone() : m_impl(std::make_unique<Keystone>()) {}

TQKeystone::~TQKeystone() = default;

bool TQKeystone::GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, std::filesystem::path& configFile) {
    return Keystone::GetBestConfigByDeviceInfo(algoParam, configFile);
}

bool TQKeystone::Init(const KstParam& param) {
    return m_impl->Init(param);
}

bool TQKeystone::Init(const _AlgoParam& algoParam) {
    return m_impl->Init(algoParam);
}

bool TQKeystone::Init(const std::filesystem::path& configFile) {
    return m_impl->Init(configFile);
}

bool TQKeystone::Process(const cv::Mat& frame, std::vector<cv::Point2f>& corners) {
    return m_impl->Process(frame, corners);
}

bool TQKeystone::Process(const cv::UMat& frame, std::vector<cv::Point2f>& corners) {
    return m_impl->Process(frame, corners);
}

void TQKeystone::Uninit() {
    m_impl->Uninit();
}

void TQKeystone::KstTransform(const cv::Mat& src, const std::vector<cv::Point2f>& corners, bool enhance, cv::Mat& dst) {
    ::KstTransform(src, corners, enhance, dst);
}
