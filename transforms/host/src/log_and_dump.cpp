#include "lutransforms/transformer.h"

#include "lutransforms/support/transform_log.h"
#include "mini_dump.h"

#include "lumora/crashdump/crash_handler.h"
#include "rinvo/path_utils.h"
#include "rinvo/text_convert.h"

#include <plog/Appenders/RollingFileAppender.h>
#include <plog/Converters/NativeEOLConverter.h>
#include <plog/Converters/UTF8Converter.h>
#include <plog/Formatters/TxtFormatter.h>

#include <atomic>
#include <mutex>

namespace tqlu::qlm {

namespace {

constexpr const char* kLogFile = "luTranforms.log";
constexpr const char* kDumpFile = "luTransorms.dmp";
constexpr std::size_t kLogFileBytes = 0x500000;
constexpr int kLogFiles = 3;

using FileAppender = plog::RollingFileAppender<plog::TxtFormatter, plog::NativeEOLConverter<plog::UTF8Converter>>;

// One file per process: a later store path reuses the first appender.
plog::IAppender* fileAppender(const std::string& path) {
    static FileAppender* appender = nullptr;
    static std::once_flag created;
    std::call_once(created, [&path] { appender = new FileAppender(path.c_str(), kLogFileBytes, kLogFiles); });
    return appender;
}

} // namespace

void Transformer::initLogAndCrashDump(bool installCrashDump) {
    if (settings && (settings->debugFlags & 0x8) && !transforms.empty() && !hasLibraryLogger()) {
        const std::string path = Rinvo::toNarrow(Rinvo::joinPath(getStorePath(), Rinvo::toWide(kLogFile)));
        createLibraryLogger(plog::debug, fileAppender(path));
    }
    if (installCrashDump && settings && (settings->debugFlags & 0x4))
        MiniDump::InitMinDump();
}

void MiniDump::InitMinDump() {
    static std::atomic<bool> installed{false};
    if (installed.exchange(true))
        return;
    LT_LOGI << "InitMinDump";
    if (!lumora::crashdump::install(lumora::crashdump::userTempFolder("lumora"), kDumpFile)) {
        LT_LOGE << "crash dump folder is not usable";
    }
}

} // namespace tqlu::qlm
