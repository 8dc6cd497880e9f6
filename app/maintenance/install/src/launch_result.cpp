#include "launch_result.h"

namespace lumora::install {

bool launchSucceeded(const LaunchResult& result) {
    return result && result->ProcessExitCode() == 0 && result->Status() == 0;
}

std::string launchFailure(const LaunchResult& result) {
    if (!result)
        return " failed with exit code 0, status 0, res msg ";
    return " failed with exit code " + std::to_string(result->ProcessExitCode()) + ", status " +
           std::to_string(result->Status()) + ", res msg " + result->ResultMessage();
}

} // namespace lumora::install
