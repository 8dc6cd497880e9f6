// Keystone detection: finds the four corners of a document, whiteboard or screen in
// a camera frame, and straightens a frame onto four corners.
#pragma once

#include "tqalgo/algo_export.h"
#include "tqalgo/algo_records.h"
#include "tqalgo/keystone_records.h"

#include <opencv2/core/mat.hpp>

#include <filesystem>
#include <memory>
#include <vector>

class Keystone;

class TQALGO_API TQKeystone {
public:
    // Sets up the library's logging first (the first set-up in the process wins).
    explicit TQKeystone(const _LogParam& logParam);
    TQKeystone();
    ~TQKeystone();
    // One detector per object: a copy would share the loaded networks.
    TQKeystone(const TQKeystone&) = delete;
    TQKeystone& operator=(const TQKeystone&) = delete;

    // Writes the module's missing device configuration files under the store path,
    // selects the one for this machine and returns it. Safe from several threads.
    static bool GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, std::filesystem::path& configFile);

    bool Init(const KstParam& param);
    // Chooses and writes the best device configuration, then initialises from it.
    bool Init(const _AlgoParam& algoParam);
    // An empty path takes the configuration that GetBestConfigByDeviceInfo chose last.
    bool Init(const std::filesystem::path& configFile);

    // Replaces corners with the frame's corners in frame pixels: four, in the order
    // top-right, top-left, bottom-left, bottom-right, or none. On failure corners
    // keep what they held.
    bool Process(const cv::Mat& frame, std::vector<cv::Point2f>& corners);
    bool Process(const cv::UMat& frame, std::vector<cv::Point2f>& corners);

    // Releases nothing: everything goes with the destructor.
    void Uninit();

    // Maps the quadrilateral of four corners (in Process's order) onto an upright
    // rectangle of the same aspect, centred in a frame of src's size between black
    // bands; enhance flattens the illumination afterwards. Without exactly four
    // corners dst shares src.
    static void KstTransform(const cv::Mat& src, const std::vector<cv::Point2f>& corners, bool enhance, cv::Mat& dst);

private:
    std::unique_ptr<Keystone> m_impl;
};
