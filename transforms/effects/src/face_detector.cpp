#include "face_detector.h"

namespace tqlu::qlm {

namespace {

class LibraryFaceDetector : public FaceDetector {
public:
    explicit LibraryFaceDetector(const _LogParam& logParam) : da(logParam) {}

    bool init() override { return da.Init(std::filesystem::path()); }
    bool detect(cv::InputArray picture, std::vector<_FaceBox>& faces) override {
        return picture.isUMat() ? da.Process(picture.getUMat(), faces) : da.Process(picture.getMat(), faces);
    }
    bool detectAligned(cv::InputArray picture, std::vector<_FaceInfo>& faces, bool track) override {
        return picture.isUMat() ? da.Process(picture.getUMat(), faces, track)
                                : da.Process(picture.getMat(), faces, track);
    }
    void uninit() override { da.Uninit(); }

private:
    TQFaceDA da;
};

} // namespace

std::shared_ptr<FaceDetector> makeLibraryFaceDetector(const _LogParam& logParam) {
    return std::make_shared<LibraryFaceDetector>(logParam);
}

} // namespace tqlu::qlm
