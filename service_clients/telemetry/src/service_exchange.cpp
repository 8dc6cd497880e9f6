#include "service_exchange.h"

#include "service_envelope/error_names.h"

namespace TelemetryNativeSDK::detail {

void throwAnalyticsError(std::int32_t code) {
    lumora::service::throwServiceError(code, kErrorNames);
}

std::optional<ServiceReply> sendJsonCommand(const SessionState& session, std::int32_t code,
                                            const std::string& request) {
    if (!session.systemClient)
        return std::nullopt;
    ServiceReply reply;
    reply.status = session.systemClient->ExecuteCommand(kJsonService, code, request, {}, reply.text);
    return reply;
}

ServiceReply sendTokenMessage(const SessionState& session, std::string_view token, std::string_view payload) {
    if (!session.analyticsClientConnected || !session.analyticsClient)
        return {-1, {}};
    std::string request = session.appName;
    request.append(token).append(payload);
    ServiceReply reply;
    reply.status = session.analyticsClient->ExecuteCommand(kTokenService, 0, request, {}, reply.text);
    if (reply.status != 0)
        reply.text.clear();
    return reply;
}

std::int32_t codeWithMark(const ServiceReply& reply, std::string_view mark) {
    if (reply.status != 0)
        return reply.status;
    return reply.text.find(mark) != std::string::npos ? 0 : -1;
}

std::optional<std::string> textAfter(const ServiceReply& reply, std::string_view mark) {
    if (reply.status != 0)
        return std::nullopt;
    auto found = reply.text.find(mark);
    if (found == std::string::npos)
        return std::nullopt;
    return reply.text.substr(found + mark.size());
}

} // namespace TelemetryNativeSDK::detail
