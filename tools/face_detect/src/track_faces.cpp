/*
 * Treats a list of pictures as the frames of a video. listPictures first turns files and folders
 * into one ordered list; trackFaces then sends each frame through the same detection object,
 * prints the faces with their pose and, if asked, saves a drawn copy. The order of the list is the
 * order of the frames, so it matters to the tracking. The first picture that cannot be read,
 * processed or written ends the run, and what was printed or saved before it stays.
 */
#include "track_faces.h"

#include <tqalgo/algo_configs.h>
#include <tqalgo/face_pose_records.h>
#include <tqalgo/tq_face_da.h>
#include <tqalgo/tq_face_pose.h>

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <iomanip>
#include <set>
#include <system_error>

namespace lumora::face_detect {

namespace {

namespace fs = std::filesystem;

// What cv::imread reads on this system.
bool IsPicture(const fs::path& file) {
    static const std::set<std::string> kExtensions{".bmp", ".jpeg", ".jpg", ".pbm",  ".pgm", ".png",
                                                   ".pnm", ".ppm",  ".tif", ".tiff", ".webp"};
    std::string extension = file.extension().string();
    // Lowers the ending so that ".JPG" matches. The lambda takes unsigned char because
    // std::tolower is undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return kExtensions.count(extension) > 0;
}

// Sets the precision to one digit and leaves it so; a caller that needs another must set it
// afterwards, as PrintFrame does for the score.
void PrintBox(const _FaceBox& box, std::ostream& out) {
    out << std::setprecision(1) << box.x1 << " " << box.y1 << " " << box.x2 << " " << box.y2;
}

// Writes two lines per face under the same number, first the boxes and landmarks, then the pose.
// The pose is measured from the aligned landmarks on the same frame, so frame and faces must
// belong together.
void PrintFrame(size_t index, const fs::path& picture, const std::vector<_FaceInfo>& faces, const cv::Mat& frame,
                TQFacePose& pose, std::ostream& out) {
    out << "frame " << index << ": " << picture.string() << "\n";
    out << "faces: " << faces.size() << "\n" << std::fixed;
    for (size_t i = 0; i < faces.size(); ++i) {
        const _FaceInfo& face = faces[i];
        out << i << ": box ";
        PrintBox(face.detBox, out);
        out << " score " << std::setprecision(3) << face.detBox.score << " align ";
        PrintBox(face.alignBox, out);
        out << " landmarks";
        out << std::setprecision(1);
        for (const cv::Point2f& point : face.landmarks)
            out << " " << point.x << "," << point.y;
        out << "\n";

        _PoseAngles angles;
        _FaceCoord coord;
        cv::Mat skinMask;
        out << i << ": pose";
        // The angles are printed only when Process succeeds, with the one digit still set from the
        // landmarks. A face without a pose gets "none", which keeps two lines per face.
        if (pose.Process(frame, face.landmarks, angles, coord, skinMask))
            out << " upDown " << angles.upDown << " turn " << angles.turn << " tilt " << angles.tilt << "\n";
        else
            out << " none\n";
    }
}

// The drawn frame's file: its number first, so the files sort in frame order.
fs::path DrawnFile(const fs::path& folder, size_t index, const fs::path& picture) {
    char number[32];
    // Index 7 of "cat.jpg" gives "0007_cat.png". The number also keeps pictures of the same name
    // from different folders apart. The padding holds the sort order up to index 9999, and the
    // buffer has room for any 64-bit index.
    std::snprintf(number, sizeof(number), "%04zu_", index);
    return folder / (number + picture.stem().string() + ".png");
}

bool InitDetection(TQFaceDA& detection, const DetectOptions& options, const _LogParam& logParam, std::ostream& err) {
    if (options.config) {
        if (detection.Init(*options.config))
            return true;
        err << "cannot initialise detection with alignment from " << options.config->string() << "\n";
        return false;
    }
    _AlgoParam algoParam;
    algoParam.appPath = options.app;
    algoParam.storePath = options.store;
    // Unlike the branch above, no path comes back from this call, so Init below gets an empty one
    // and the messages name the store instead.
    if (!TQFaceDA::GetBestConfigByDeviceInfo(algoParam, logParam)) {
        err << "cannot prepare the configuration in " << options.store.string() << "\n";
        return false;
    }
    if (detection.Init(fs::path()))
        return true;
    err << "cannot initialise detection with alignment from the configuration in " << options.store.string() << "\n";
    return false;
}

} // namespace

bool listPictures(const std::vector<fs::path>& inputs, std::vector<fs::path>& pictures, std::string& error) {
    pictures.clear();
    for (const fs::path& input : inputs) {
        std::error_code code;
        if (fs::is_directory(input, code)) {
            std::vector<fs::path> found;
            for (const fs::directory_entry& entry : fs::directory_iterator(input, code))
                if (entry.is_regular_file(code) && IsPicture(entry.path()))
                    found.push_back(entry.path());
            if (code) {
                error = "cannot list the folder " + input.string() + ": " + code.message();
                return false;
            }
            // A folder without pictures is an error, so after success every input has given at
            // least one frame.
            if (found.empty()) {
                error = "no pictures in the folder " + input.string();
                return false;
            }
            std::sort(found.begin(), found.end());
            pictures.insert(pictures.end(), found.begin(), found.end());
        } else if (fs::is_regular_file(input, code)) {
            // A file named directly is taken whatever its ending; the ending filter applies only
            // inside folders.
            pictures.push_back(input);
        } else {
            error = "no such picture or folder: " + input.string();
            return false;
        }
    }
    return true;
}

int trackFaces(const DetectOptions& options, const _LogParam& logParam, std::ostream& out, std::ostream& err) {
    std::vector<fs::path> pictures;
    std::string error;
    // Done before the detector is set up, so a mistyped path is reported early.
    if (!listPictures(options.inputs, pictures, error)) {
        err << error << "\n";
        return kExitFailed;
    }

    // What the host's global initialisation does: the engines find the model
    // archives below this folder.
    AlgoConfigs::m_appPath = options.app;
    TQFaceDA detection(logParam);
    try {
        if (!InitDetection(detection, options, logParam, err))
            return kExitFailed;
    } catch (const std::exception& failure) {
        err << failure.what() << "\n";
        return kExitFailed;
    }
    // The path is known only when the user gave one; otherwise the word "best" stands for the
    // library's choice.
    out << "config: " << (options.config ? options.config->string() : std::string("best")) << "\n";

    TQFacePose pose;
    _PoseParam poseParam;
    poseParam.logParam = logParam;
    pose.Init(poseParam);
    if (options.draw) {
        std::error_code code;
        // Made before the first frame, so an unusable folder stops the run before any detection.
        // An existing folder is no error.
        fs::create_directories(*options.draw, code);
        if (code) {
            err << "cannot make the folder " << options.draw->string() << ": " << code.message() << "\n";
            return kExitFailed;
        }
    }

    for (size_t index = 0; index < pictures.size(); ++index) {
        const fs::path& picture = pictures[index];
        const cv::Mat frame = cv::imread(picture.string(), cv::IMREAD_COLOR);
        if (frame.empty()) {
            err << "cannot read the picture " << picture.string() << "\n";
            return kExitFailed;
        }
        std::vector<_FaceInfo> faces;
        if (!detection.Process(frame, faces, true)) {
            err << "detection with alignment failed on " << picture.string() << "\n";
            return kExitFailed;
        }
        PrintFrame(index, picture, faces, frame, pose, out);
        if (options.draw) {
            // Drawing goes on a copy. DrawFaceInfo is given no faces, so it draws from what the
            // detection object holds; it has to follow Process for this frame and come before the
            // next one.
            cv::Mat drawn = frame.clone();
            detection.DrawFaceInfo(drawn);
            const fs::path file = DrawnFile(*options.draw, index, picture);
            if (!cv::imwrite(file.string(), drawn)) {
                err << "cannot write the picture " << file.string() << "\n";
                return kExitFailed;
            }
        }
    }
    return kExitOk;
}

} // namespace lumora::face_detect
