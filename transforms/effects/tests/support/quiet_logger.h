// The library's logger set below the error level for a scope, as a host may set it.
#pragma once

#include "lutransforms/support/transform_log.h"

#include <plog/Logger.h>

namespace lutransforms_test {

// Lowers the library logger below the error level for a scope: its error lines are then
// not evaluated at all.
class LoggerBelowErrors {
public:
    LoggerBelowErrors() : logger(plog::get<0>()), saved(logger ? logger->getMaxSeverity() : plog::none) {
        if (logger)
            logger->setMaxSeverity(plog::fatal);
    }
    ~LoggerBelowErrors() {
        if (logger)
            logger->setMaxSeverity(saved);
    }
    LoggerBelowErrors(const LoggerBelowErrors&) = delete;
    LoggerBelowErrors& operator=(const LoggerBelowErrors&) = delete;

private:
    plog::Logger<0>* logger;
    plog::Severity saved;
};

} // namespace lutransforms_test
