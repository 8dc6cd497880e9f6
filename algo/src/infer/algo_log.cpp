#include "algo_log.h"

#include <plog/Init.h>

#include <cstdint>
#include <mutex>

namespace {

// Read as unsigned so that a negative severity lands on verbose too.
plog::Severity ClampSeverity(int32_t severity) {
    const auto value = static_cast<uint32_t>(severity);
    return value > plog::verbose ? plog::verbose : static_cast<plog::Severity>(value);
}

} // namespace

void InitLogFromParam(const _LogParam& logParam) {
    static std::once_flag created;
    std::call_once(created, [&logParam] {
        auto& logger = plog::init<kAlgoLogInstance>(ClampSeverity(logParam.severity));
        if (logParam.appender)
            logger.addAppender(logParam.appender);
        if (logParam.extraAppender)
            logger.addAppender(logParam.extraAppender);
    });
}
