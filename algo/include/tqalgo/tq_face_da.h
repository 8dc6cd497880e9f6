// Face detection with landmark alignment: finds the faces of a frame with the face
// detector, aligns the landmarks of each face on a square crop around it and maps
// them back into the frame. In tracking mode the detector runs only now and then;
// in between, the boxes derived from the previous frame's landmarks are aligned.
#pragma once

#include "tqalgo/algo_export.h"
#include "tqalgo/algo_records.h"
#include "tqalgo/face_records.h"
#include "tqalgo/tq_face_align.h"

#include <opencv2/core/mat.hpp>
#include <opencv2/core/types.hpp>

#include <filesystem>
#include <memory>
#include <vector>

// One face, in pixels of the frame.
struct TQALGO_API _FaceInfo {
    _FaceBox detBox;                    // the box that was aligned, with its landmark points
    _FaceBox extendBox;                 // the square crop given to the aligner; may reach outside the frame
    _FaceBox alignBox;                  // the integer bounding rectangle of landmarks
    std::vector<cv::Point2f> landmarks; // the aligned points
};

// In-memory initialisation parameters of the detector and the aligner.
struct TQALGO_API _FDAParam {
    FDParam fdParam;
    FAParam faParam;
};

class FaceDetAlign;

class TQALGO_API TQFaceDA {
public:
    // Sets up the library's logging first (the first set-up in the process wins).
    explicit TQFaceDA(const _LogParam& logParam);
    TQFaceDA();
    ~TQFaceDA();
    // One detector and aligner pair per object: a copy would share them.
    TQFaceDA(const TQFaceDA&) = delete;
    TQFaceDA& operator=(const TQFaceDA&) = delete;

    // Each form creates a new detector and aligner. The OpenCL switch comes from the
    // detector's configuration file ([OpenCLParam] useOpenCL) or from the record.
    bool Init(const _AlgoParam& algoParam);
    bool Init(const _FDAParam& param);
    // An empty path takes the configurations that GetBestConfigByDeviceInfo chose.
    bool Init(const std::filesystem::path& configFile);

    // Plain detection: the detector's boxes, no alignment, no limit.
    bool Process(const cv::Mat& image, std::vector<_FaceBox>& faces);
    bool Process(const cv::UMat& image, std::vector<_FaceBox>& faces);
    // Detection with alignment. With track the detector runs only on a scene change,
    // when no face is carried over, and at least once every 31 calls, and at most 10
    // faces are kept.
    bool Process(const cv::Mat& image, std::vector<_FaceInfo>& faces, bool track);
    bool Process(const cv::UMat& image, std::vector<_FaceInfo>& faces, bool track);

    // Draws the faces of the last successful Process: box, score and landmarks.
    void DrawFaceInfo(cv::Mat& image);

    // Releases nothing: everything goes with the destructor.
    void Uninit();

    // Prepares the detector's and the aligner's configurations for this machine.
    static bool GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, const _LogParam& logParam);

private:
    std::unique_ptr<FaceDetAlign> m_impl;
};
