// Face detection: finds the faces of a colour frame with one of three detector
// networks (algoType 0 RetinaFace, 1 YOLOv7-face, 2 YOLOX-face, the default) and
// returns a box, a score and, where the network yields them, landmarks per face.
#pragma once

#include "tqalgo/algo_export.h"
#include "tqalgo/algo_records.h"
#include "tqalgo/face_records.h"

#include <opencv2/core/mat.hpp>

#include <filesystem>
#include <memory>
#include <vector>

class FaceDet;

class TQALGO_API TQFaceDet {
public:
    // Sets up the library's logging first (the first set-up in the process wins).
    explicit TQFaceDet(const _LogParam& logParam);
    TQFaceDet();
    ~TQFaceDet();
    // One detector per object: a copy would share the loaded networks.
    TQFaceDet(const TQFaceDet&) = delete;
    TQFaceDet& operator=(const TQFaceDet&) = delete;

    // Settings and inference parameters from the record.
    bool Init(const FDParam& param);
    // Settings from the given configuration file; an empty path takes the best
    // configuration of GetBestConfigByDeviceInfo and returns it.
    bool Init(std::filesystem::path& configFile);
    // GetBestConfigByDeviceInfo, then Init from the file it chose (returned).
    bool Init(const _AlgoParam& algoParam, std::filesystem::path& configFile);

    // Replaces faces with the faces found; false until an Init has succeeded.
    bool Process(const cv::Mat& image, std::vector<_FaceBox>& faces);
    bool Process(const cv::UMat& image, std::vector<_FaceBox>& faces);

    // Releases nothing: everything goes with the destructor.
    void Uninit();

    // Writes the module's missing device configuration files under the store path,
    // selects the one for this machine and returns it. Safe from several threads.
    static bool GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, std::filesystem::path& configFile);

private:
    std::unique_ptr<FaceDet> m_impl;
};
