#include "standin_app.h"

#include "standin_models.h"
#include "tqlu/security/archive_password.h"

#include <lutransforms/transformer.h>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <plog/Appenders/IAppender.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace lumora::bench {

namespace fs = std::filesystem;

namespace {

class DiscardAppender : public plog::IAppender {
public:
    void write(const plog::Record&) override {}
};

} // namespace

StandinApp::StandinApp() {
    std::string pattern = (fs::temp_directory_path() / "bench_standin_XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    root = pattern;
    const fs::path app = root / "app";
    const fs::path models = app / "models";
    const fs::path standins = lumora::standin::kModelDir;
    for (const char* family : {"bkg", "fd", "fa", "fs"})
        fs::create_directories(models / family);
    fs::copy_file(BENCH_TQALGO_LIBRARY, app / "libTQAlgo.so");
    fs::copy_file(lumora::standin::kTQBkgSeg.archivePath, models / "bkg" / "TQBkgSeg.edat");
    fs::copy_file(standins / "TQYXSeg-b.edat", models / "bkg" / "TQYXSeg-b.edat");
    fs::copy_file(standins / "TQYXSeg-s.edat", models / "bkg" / "TQYXSeg-s.edat");
    fs::copy_file(lumora::standin::kTQFaceDet.archivePath, models / "fd" / "TQFaceDet.edat");
    fs::copy_file(lumora::standin::kY7Face.archivePath, models / "fd" / "TQY7Face.edat");
    fs::copy_file(lumora::standin::kYXFace.archivePath, models / "fd" / "TQYXFace.edat");
    fs::copy_file(lumora::standin::kTQFaceAlign.archivePath, models / "fa" / "TQFaceAlign.edat");
    fs::copy_file(lumora::standin::kTQFaceSeg.archivePath, models / "fs" / "TQFaceSeg.edat");
    tqlu::security::setArchivePassword(lumora::standin::kArchivePassword);
    picture = (root / "picture.png").string();
    cv::imwrite(picture, cv::Mat(720, 1280, CV_8UC3, cv::Scalar(0, 200, 0)));

    static DiscardAppender discard;
    tqlu::qlm::Transformer::initGlobal(app.wstring(), (root / "store").wstring(), 0, &discard);
    settings.appInfo = tqlu::qlm::Transformer::getAppInfo();
    tqlu::qlm::Transformer::UpdateSettingsBySysInfo(settings);
    tqlu::qlm::Transformer::algoInitGlobal(settings);
}

StandinApp::~StandinApp() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

StandinApp& standinApp() {
    static StandinApp app;
    return app;
}

} // namespace lumora::bench
