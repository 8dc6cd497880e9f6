// Log lines of the clean-up and installation operations go to the default logger
// under the operation's name.
#pragma once

#include <plog/Log.h>

#define INSTALL_LOG(severity, function)                                                                                \
    IF_PLOG(severity)                                                                                                  \
    (*plog::get()) +=                                                                                                  \
        plog::Record(severity, function, __LINE__, PLOG_GET_FILE(), PLOG_GET_THIS(), PLOG_DEFAULT_INSTANCE_ID).ref()
