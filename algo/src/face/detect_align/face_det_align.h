// Detection with alignment behind TQFaceDA: owns a face detector and an aligner,
// crops a square around every detected face, aligns it and maps the landmarks back
// into the frame; in tracking mode it re-uses the boxes derived from the previous
// frame's landmarks until the scene changes, no face is left or 31 calls have
// passed.
#pragma once

#include "face/detect_align/face_det_align_crop.h"
#include "face/detect_align/face_tracker.h"

#include "tqalgo/algo_records.h"
#include "tqalgo/face_records.h"
#include "tqalgo/tq_face_align.h"
#include "tqalgo/tq_face_da.h"
#include "tqalgo/tq_face_det.h"

#include <opencv2/core/mat.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

class FaceDetAlign {
public:
    // Copies the record and sets up the library's logging with it.
    explicit FaceDetAlign(const _LogParam& logParam);
    FaceDetAlign();
    FaceDetAlign(const FaceDetAlign&) = delete;
    FaceDetAlign& operator=(const FaceDetAlign&) = delete;

    // Each form creates a new detector and, once that is ready, a new aligner; the
    // tracking state carries over.
    bool Init(const _AlgoParam& algoParam);
    bool Init(const _FDAParam& param);
    bool Init(const std::filesystem::path& configFile);

    // Every form is refused (false, logged) until an Init has succeeded.
    bool Process(const cv::Mat& image, std::vector<_FaceBox>& faces);
    bool Process(const cv::UMat& image, std::vector<_FaceBox>& faces);
    bool Process(const cv::Mat& image, std::vector<_FaceInfo>& faces, bool track);
    bool Process(const cv::UMat& image, std::vector<_FaceInfo>& faces, bool track);

    void DrawFaceInfo(cv::Mat& image) const;
    void Uninit() {}

    static bool GetBestConfigByDeviceInfo(const _AlgoParam& algoParam, const _LogParam& logParam);

    // What the tests look at.
    int32_t FrameCount() const { return m_frameCount; }
    const std::vector<_FaceBox>& TrackedBoxes() const { return m_trackedBoxes; }
    const std::vector<_FaceInfo>& LastFaces() const { return m_lastFaces; }
    const FaceImage& PrevFrame() const { return m_prevFrame; }
    bool UseOpenCL() const { return m_useOpenCL; }

private:
    bool ReadDAConfig(const std::filesystem::path& configFile);
    // Logged refusal while no Init has succeeded.
    bool Ready() const;
    // Called once an Init has succeeded.
    void InitDone();

    bool RunDetector(const FaceImage& frame, std::vector<_FaceBox>& boxes);
    bool DProcess(const FaceImage& frame, std::vector<_FaceBox>& faces);
    bool DAProcess(const FaceImage& frame, std::vector<_FaceInfo>& faces);
    bool DAProcessWithTrack(const FaceImage& frame, std::vector<_FaceInfo>& faces);
    // Appends the face of every crop; false at the first crop the aligner fails on.
    bool AlignBoxes(const FaceImage& frame, const std::vector<_FaceBox>& boxes, const char* tag,
                    const char* extendFailure, std::vector<_FaceInfo>& faces);
    bool PFaceAlign(const std::vector<FaceCrop>& crops, std::vector<_FaceInfo>& faces);
    void KeepPrevFrame(const FaceImage& frame);

    _LogParam m_logParam;
    bool m_useOpenCL = false;
    float m_extendRatio = 1.4f;
    std::shared_ptr<TQFaceDet> m_detEngine;
    std::shared_ptr<TQFaceAlign> m_alignEngine;
    int32_t m_maxFaceNum = 10;
    FaceTracker m_tracker{2.0f, 0.5f, 0.5f};
    int32_t m_frameCount = 0;
    int32_t m_redetectInterval = 30;
    float m_sceneChangeThreshold = 5.0f;
    float m_smoothIouThreshold = 0.5f;
    float m_smoothFactor = 0.3f;
    FaceImage m_prevFrame = cv::Mat();
    std::vector<_FaceBox> m_trackedBoxes;
    std::vector<_FaceInfo> m_lastFaces;
    bool m_ready = false; // an Init has succeeded since the engines were last replaced
};
