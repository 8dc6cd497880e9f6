#include "session_start.h"

#include "environment_access.h"
#include "lumora/winrt/json.h"
#include "protocol_choice.h"
#include "service_envelope/object_count.h"
#include "service_envelope/rpc_access.h"
#include "service_exchange.h"

#include <stdexcept>

namespace TelemetryNativeSDK::detail {
namespace {

using lumora::winrt::json::JsonObject;
using lumora::winrt::json::JsonValue;
using Client = std::shared_ptr<TQRpcClient_Native::IRpcClient>;

constexpr std::int32_t kStartCommand = 0;
constexpr std::int32_t kVersionCommand = 22;

// The state a start has reached is kept however the start ends, as far as it got.
class StoreOnExit {
public:
    explicit StoreOnExit(SessionState& state) : state_(state) {}
    ~StoreOnExit() { storeSession(state_); }
    StoreOnExit(const StoreOnExit&) = delete;
    StoreOnExit& operator=(const StoreOnExit&) = delete;

private:
    SessionState& state_;
};

// Disconnects a connected predecessor and puts a new client in its place. Returns
// the new client's connection state, or nothing when the creation gave no client.
std::optional<std::int32_t> renewClient(Client& client, bool& connected, const char* endpoint) {
    if (connected) {
        client->Disconnect();
        connected = false;
    }
    client = lumora::service::rpcClientFactory()->CreateWithEndpoint(endpoint);
    if (!client)
        return std::nullopt;
    std::int32_t state = client->Connect();
    connected = state == 0;
    return state;
}

std::string reportedVersion(const SessionState& state, bool& probeFailed) {
    std::string reply;
    std::int32_t status = state.systemClient->ExecuteCommandNoProgress(kVersionService, kVersionCommand, "{}", reply);
    probeFailed = status != 0;
    if (probeFailed)
        return {};
    auto parsed = JsonObject::TryParse(reply);
    return parsed ? parsed->GetNamedObject("result").GetNamedString("getVersion") : std::string();
}

void chooseProtocols(SessionState& state) {
    bool probeFailed = false;
    auto version = reportedVersion(state, probeFailed);
    auto choice = probeFailed ? ProtocolChoice{} : chooseProtocol(version);
    state.useTokenForEvents = choice.useTokenForEvents;
    state.useTokenForConsent = choice.useTokenForConsent;
}

std::string startRequest(const AnalyticsSessionN& session) {
    JsonObject appSession;
    appSession.SetNamedValue("app_name", JsonValue::CreateStringValue(session.AppName()));
    appSession.SetNamedValue("app_version", JsonValue::CreateStringValue(session.AppVersion()));
    if (!session.UserId().empty())
        appSession.SetNamedValue("user_id", JsonValue::CreateStringValue(session.UserId()));
    JsonObject request;
    request.SetNamedValue("app_session", appSession);
    return request.Stringify();
}

// True when the service confirmed the session; `failure` receives the status.
bool startByJson(const SessionState& state, const std::string& request, AnalyticsSessionN& result,
                 std::int32_t& failure) {
    auto reply = sendJsonCommand(state, kStartCommand, request);
    failure = reply->status;
    if (reply->status != 0)
        return false;
    auto parsed = JsonObject::TryParse(reply->text);
    if (!parsed)
        return false;
    auto confirmed = parsed->GetNamedObject("app_session");
    result.AppName(confirmed.GetNamedString("app_name"));
    result.AppVersion(confirmed.GetNamedString("app_version"));
    result.UserId(confirmed.GetNamedString("user_id"));
    return true;
}

bool startByToken(SessionState& state, AnalyticsSessionN& result, std::int32_t& failure) {
    result.AppName(state.appName);
    result.AppVersion(state.appVersion);
    result.UserId(state.userId);
    auto connection = renewClient(state.analyticsClient, state.analyticsClientConnected, kAnalyticsEndpoint);
    if (!connection) {
        failure = -1;
        return false;
    }
    if (*connection != 0) {
        failure = *connection;
        return false;
    }
    auto reply = sendTokenMessage(state, token::connectApp, "");
    if (reply.status != 0) {
        failure = reply.status;
        return false;
    }
    if (reply.text == state.appName + std::string(token::ack))
        return true;
    failure = -1;
    return false;
}

} // namespace

std::shared_ptr<AnalyticsSessionN> startAppSession(const AnalyticsSessionN& session) {
    if (session.AppName().empty())
        throwAnalyticsError(kInvalidFieldValues);

    std::lock_guard startLock(sessionStartMutex());
    SessionState state = currentSession();
    StoreOnExit keep(state);
    auto environment = detail::environment();
    state.appName = session.AppName();
    state.appVersion = session.AppVersion();
    state.userId = session.UserId();
    state.sessionId = environment.newSessionId();
    state.startMilliseconds = environment.millisecondsSinceStart();
    const auto request = startRequest(session);

    if (!renewClient(state.systemClient, state.systemClientConnected, kSystemEndpoint))
        throw std::invalid_argument("Unable to get Rpc Client");
    chooseProtocols(state);

    auto result = lumora::service::makeObject<AnalyticsSessionN>();
    std::int32_t failure = 0;
    bool started = false;
    if (!(state.useTokenForEvents && state.useTokenForConsent))
        started = startByJson(state, request, *result, failure);
    if (state.useTokenForEvents || state.useTokenForConsent) {
        if (startByToken(state, *result, failure))
            return result;
    }
    if (!started)
        throwAnalyticsError(failure);
    return result;
}

} // namespace TelemetryNativeSDK::detail
