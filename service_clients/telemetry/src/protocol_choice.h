// Which protocol carries which commands, from the version the service reports.
#pragma once

#include <string>

namespace TelemetryNativeSDK::detail {

struct ProtocolChoice {
    bool useTokenForEvents = true;
    bool useTokenForConsent = true;
};

// From the version text "major.minor...": JSON only from 1.49 on, for 2 and above
// and for 1.0; events by token for 1.46 to 1.48; tokens only otherwise, also for
// an empty text. A first or second piece that is not a number throws
// std::invalid_argument, one out of the int range std::out_of_range.
ProtocolChoice chooseProtocol(const std::string& versionText);

} // namespace TelemetryNativeSDK::detail
