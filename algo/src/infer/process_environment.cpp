/*
 * Remembers the names already written in a set guarded by a mutex, so only the first request for a
 * name reaches setenv.
 */
#include "process_environment.h"

#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

bool SetEnvironmentOnce(const char* name, const char* value) {
    static std::mutex mutex;
    static std::set<std::string> written;
    const std::lock_guard lock(mutex);
    if (!written.insert(name).second)
        return false;
    ::setenv(name, value, 1);
    return true;
}
