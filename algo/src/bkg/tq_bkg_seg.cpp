/*
 * Passes each public call straight to the BkgSeg object held in m_impl, which does the work and
 * keeps the state; results and failures come back unchanged.
 */
#include "tqalgo/tq_bkg_seg.h"

#include "bkg/bkg_seg.h"

TQBkgSeg::TQBkgSeg(const _LogParam& logParam) : m_impl(std::make_unique<BkgSeg>(logParam)) {}

TQBkgSeg::TQBkgSeg() : m_impl(std::make_unique<BkgSeg>()) {}

// Defined here and not inline because deleting through std::unique_ptr needs the complete BkgSeg
// type, which this file gets from bkg_seg.h.
TQBkgSeg::~TQBkgSeg() = default;

bool TQBkgSeg::GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, std::filesystem::path& configFile) {
    return BkgSeg::GetBestConfigByDeviceInfo(algoParam, configFile);
}

bool TQBkgSeg::Init(const BkgParam& param) {
    return m_impl->Init(param);
}

bool TQBkgSeg::Init(const _AlgoParam& algoParam) {
    return m_impl->Init(algoParam);
}

bool TQBkgSeg::Init(const std::filesystem::path& configFile) {
    return m_impl->Init(configFile);
}

bool TQBkgSeg::Process(const cv::Mat& src, const _ReplaceParam& param, cv::Mat& dst) {
    return m_impl->Process(src, param, dst);
}

bool TQBkgSeg::Process(const cv::UMat& src, const _ReplaceParam& param, cv::UMat& dst) {
    return m_impl->Process(src, param, dst);
}

bool TQBkgSeg::ProcessWithNoSeg(const cv::Mat& src, const _ReplaceParam& param, cv::Mat& dst) {
    return m_impl->ProcessWithNoSeg(src, param, dst);
}

bool TQBkgSeg::ProcessWithNoSeg(const cv::UMat& src, const _ReplaceParam& param, cv::UMat& dst) {
    return m_impl->ProcessWithNoSeg(src, param, dst);
}

void TQBkgSeg::Uninit() {
    m_impl->Uninit();
}
