// One log record with the function name given by the caller, for messages whose
// function field is part of what the log promises.
#pragma once

#include <plog/Log.h>

#define TAGGED_LOG(severity, function)                                                                                 \
    IF_PLOG(severity)                                                                                                  \
    (*plog::get()) +=                                                                                                  \
        plog::Record(severity, function, __LINE__, PLOG_GET_FILE(), PLOG_GET_THIS(), PLOG_DEFAULT_INSTANCE_ID).ref()
