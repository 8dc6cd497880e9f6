/*
 * Runs one detection from start to end: read the picture, choose a configuration, initialise the
 * detector, process, print and, on request, draw. Each step depends on the one before, and the
 * first failure writes a line to err and returns kExitFailed. The detector starts either straight
 * from the configuration file or, when an algorithm was chosen, from a record that detectorParam
 * builds out of that file.
 */
#include "face_detect.h"

#include "detector_param.h"

#include <tqalgo/algo_configs.h>
#include <tqalgo/tq_face_det.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <exception>
#include <iomanip>
#include <string>
#include <vector>

namespace lumora::face_detect {

namespace {

namespace fs = std::filesystem;

void PrintFaces(const std::vector<_FaceBox>& faces, std::ostream& out) {
    // std::fixed stays set on the stream after the call, so setprecision counts digits after the
    // point: 12.34 prints as 12.3 with precision 1.
    out << "faces: " << faces.size() << "\n" << std::fixed;
    for (size_t i = 0; i < faces.size(); ++i) {
        const _FaceBox& face = faces[i];
        out << i << ": box " << std::setprecision(1) << face.x1 << " " << face.y1 << " " << face.x2 << " " << face.y2
            << " score " << std::setprecision(3) << face.score << " landmarks";
        // Back to one digit for the landmarks; the score before them needed three.
        out << std::setprecision(1);
        for (const cv::Point2f& point : face.landmarks)
            out << " " << point.x << "," << point.y;
        out << "\n";
    }
}

bool DrawFaces(const cv::Mat& picture, const std::vector<_FaceBox>& faces, const fs::path& file) {
    // A Mat copy shares its pixels, so only clone keeps the marks off the caller's picture.
    cv::Mat drawn = picture.clone();
    for (const _FaceBox& face : faces) {
        // Colours are in BGR order: the box is green and the landmark points are red.
        cv::rectangle(drawn, cv::Point2f(face.x1, face.y1), cv::Point2f(face.x2, face.y2), cv::Scalar(0, 255, 0), 2);
        for (const cv::Point2f& point : face.landmarks)
            cv::circle(drawn, point, 2, cv::Scalar(0, 0, 255), cv::FILLED);
    }
    return cv::imwrite(file.string(), drawn);
}

// The detector initialised from the chosen configuration; fills configFile.
bool InitDetector(TQFaceDet& det, const DetectOptions& options, const _LogParam& logParam, fs::path& configFile,
                  std::ostream& err) {
    // configFile is set on both branches before it is used; the caller prints it once the detector
    // is ready.
    if (options.config) {
        configFile = *options.config;
    } else {
        _AlgoParam algoParam;
        algoParam.appPath = options.app;
        algoParam.storePath = options.store;
        if (!TQFaceDet::GetBestConfigByDeviceInfo(algoParam, configFile)) {
            err << "cannot prepare the configuration in " << options.store.string() << "\n";
            return false;
        }
    }
    // An empty optional means that the file names the detector. A chosen 0 is a value too and
    // takes the longer way below.
    if (!options.algoType) {
        if (det.Init(configFile))
            return true;
        err << "cannot initialise the face detector from " << configFile.string() << "\n";
        return false;
    }
    FDParam param;
    std::string error;
    if (!detectorParam(configFile, *options.algoType, logParam, param, error)) {
        err << error << "\n";
        return false;
    }
    if (det.Init(param))
        return true;
    err << "cannot initialise detector " << *options.algoType << " from " << configFile.string() << "\n";
    return false;
}

} // namespace

int detectFaces(const DetectOptions& options, const _LogParam& logParam, std::ostream& out, std::ostream& err) {
    // Read first, so a wrong path is reported before any configuration is prepared or detector
    // initialised.
    const cv::Mat picture = cv::imread(options.image.string(), cv::IMREAD_COLOR);
    if (picture.empty()) {
        err << "cannot read the picture " << options.image.string() << "\n";
        return kExitFailed;
    }

    // What the host's global initialisation does: the engines find the model
    // archives below this folder.
    AlgoConfigs::m_appPath = options.app;
    TQFaceDet det(logParam);
    fs::path configFile;
    // An exception from preparing or initialising becomes a message and an exit code here; Process
    // below is outside this handler.
    try {
        if (!InitDetector(det, options, logParam, configFile, err))
            return kExitFailed;
    } catch (const std::exception& error) {
        err << error.what() << "\n";
        return kExitFailed;
    }
    out << "config: " << configFile.string() << "\n";

    std::vector<_FaceBox> faces;
    if (!det.Process(picture, faces)) {
        err << "the face detector failed on " << options.image.string() << "\n";
        return kExitFailed;
    }
    // Printed before drawing, so the results are already out if the drawn picture cannot be
    // written.
    PrintFaces(faces, out);

    if (options.draw && !DrawFaces(picture, faces, *options.draw)) {
        err << "cannot write the picture " << options.draw->string() << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace lumora::face_detect
