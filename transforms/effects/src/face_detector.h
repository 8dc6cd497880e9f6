// What the face detection transform needs of the face analysis library, behind an
// interface so tests can hand in a detector with known answers.
#pragma once

#include "tqalgo/algo_records.h"
#include "tqalgo/face_records.h"
#include "tqalgo/tq_face_da.h"

#include <opencv2/core.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace tqlu::qlm {

class FaceDetector {
public:
    virtual ~FaceDetector() = default;
    // An empty configuration: the library picks the best one for the device.
    virtual bool init() = 0;
    virtual bool detect(cv::InputArray picture, std::vector<_FaceBox>& faces) = 0;
    virtual bool detectAligned(cv::InputArray picture, std::vector<_FaceInfo>& faces, bool track) = 0;
    virtual void uninit() = 0;
};

using FaceDetectorFactory = std::function<std::shared_ptr<FaceDetector>(const _LogParam&)>;

// The library's detector with landmark alignment.
std::shared_ptr<FaceDetector> makeLibraryFaceDetector(const _LogParam& logParam);

} // namespace tqlu::qlm
