/*
 * Keeps the library's logger in plog instance 0, which is created at most once through these
 * functions and then shared by the transforms.
 */
#include "lutransforms/support/transform_log.h"

#include "lutransforms/itransform.h"

#include <plog/Init.h>

#include <cstdint>
#include <mutex>

namespace tqlu::qlm {

namespace {
std::mutex& loggerMutex() {
    static std::mutex mutex;
    return mutex;
}
} // namespace

bool hasLibraryLogger() {
    return plog::get<0>() != nullptr;
}

void createLibraryLogger(int severity, plog::IAppender* appender) {
    // Check and creation share one lock, so two threads cannot both find no logger and initialise
    // it.
    const std::lock_guard lock(loggerMutex());
    if (plog::get<0>())
        return;
    // As unsigned, -1 becomes 4294967295 and is cut to verbose.
    const auto value = static_cast<uint32_t>(severity);
    const auto clamped = value > plog::verbose ? plog::verbose : static_cast<plog::Severity>(value);
    plog::init<0>(clamped, appender);
}

int libraryLogSeverity() {
    const auto* logger = plog::get<0>();
    return logger ? static_cast<int>(logger->getMaxSeverity()) : 0;
}

plog::IAppender* libraryLogger() {
    // A plog logger is itself an appender, so another logger can pass its records to it.
    return plog::get<0>();
}

void ITransform::initLog(int severity, plog::IAppender* appender) {
    createLibraryLogger(severity, appender);
}

} // namespace tqlu::qlm
