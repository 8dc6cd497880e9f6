#include "lutransforms/transformer.h"

#include "lutransforms/support/transform_log.h"
#include "mini_dump.h"

#include "lumora/crashdump/crash_handler.h"
#include "lumora/sysinfo/session.h"
#include "rinvo/path_utils.h"
#include "rinvo/text_convert.h"

#include <plog/Appenders/RollingFileAppender.h>
#include <plog/Converters/NativeEOLConverter.h>
#include <plog/Converters/UTF8Converter.h>
#include <plog/Formatters/TxtFormatter.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>

namespace tqlu::qlm {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLogFile = "luTranforms.log";
constexpr const char* kDumpFile = "luTransorms.dmp";
constexpr std::size_t kLogFileBytes = 0x500000;
constexpr int kLogFiles = 3;

using FileAppender = plog::RollingFileAppender<plog::TxtFormatter, plog::NativeEOLConverter<plog::UTF8Converter>>;

// The program's log folder, <data home>/TQ/LumoraVideo/logs/<user>, where the main
// program keeps its log too; every level private to the user. No value when it
// cannot be made so.
std::optional<fs::path> programLogFolder() {
    fs::path dataHome;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg == '/')
        dataHome = xdg; // a relative one is to be ignored
    else if (home && *home == '/')
        dataHome = fs::path(home) / ".local" / "share";
    else
        return std::nullopt;
    const fs::path program = dataHome / "TQ" / "LumoraVideo";
    const fs::path logs = program / "logs";
    const fs::path user = logs / lumora::sysinfo::userName();
    for (const fs::path& folder : {program, logs, user})
        if (!lumora::crashdump::ensurePrivateFolder(folder))
            return std::nullopt;
    return user;
}

// In the store folder; without one in the program's log folder, never in the current
// directory (which may be read-only or another user's). Empty when neither exists.
std::string logFilePath() {
    const std::wstring store = Transformer::getStorePath();
    if (!store.empty())
        return Rinvo::toNarrow(Rinvo::joinPath(store, Rinvo::toWide(kLogFile)));
    const auto folder = programLogFolder();
    return folder ? (*folder / kLogFile).string() : std::string();
}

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
        const std::string path = logFilePath();
        if (!path.empty())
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
