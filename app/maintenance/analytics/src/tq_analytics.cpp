/*
 * Connects the program's reported actions to the analytics component. The constructor makes the
 * session object, init takes it through start, consent and data class registration, and just then
 * opens the canCollect_ flag that collectEvent tests first. Calls into the component run inside
 * guarded, so an exception there ends in the log and a false result instead of reaching the
 * caller. The flag is atomic because init has a thread of its own while events may arrive on
 * another.
 */
#include "lumora/analytics/tq_analytics.h"

#include "lumora/analytics/analytics_event_record.h"
#include "lumora/base/tagged_log.h"
#include "lumora/winrt/activation.h"
#include "lumora/winrt/error.h"
#include "telemetry_native_sdk/analytics_helper_native.h"

#include <plog/Log.h>

#include <QUuid>

namespace {

namespace sdk = TelemetryNativeSDK;

constexpr const char* kInitTag = "TQAnalytics::init";
constexpr const char* kCollectTag = "TQAnalytics::collectEvent";
constexpr const char* kConstructTag = "TQAnalytics::TQAnalytics";

constexpr const char* kAppName = "TQ Lumora Video";
constexpr const char* kAppVersion = "1.0.0";
constexpr const char* kUserId = "7D41A0C3-5E92-4B18-9F06-3C8B2E71D4A5";
constexpr const char* kDataClassName = "TQ Lumora Video";

// Runs one component call; a failure is logged as `what` with the error's code
// and message (or as an unknown exception) and reported as false.
template <typename Call> bool guarded(const char* function, const char* what, Call&& call) {
    try {
        // A false returned by the call itself passes through without a log entry here, so the call
        // has to log its own reason.
        return call();
    } catch (const lumora::winrt::Error& error) {
        TAGGED_LOG(plog::error, function) << what << ": " << error.code() << ":" << error.message();
    } catch (...) {
        TAGGED_LOG(plog::error, function) << what << ": exception occurred";
    }
    return false;
}

// Call this inside guarded, as the functions below do, so that an exception from fetching the
// statics is logged too.
std::shared_ptr<sdk::IAnalyticsHelperNativeNStatics> helper() {
    return sdk::AnalyticsHelperNativeN::statics();
}

} // namespace

TQAnalytics::Sources TQAnalytics::systemSources() {
    return {[] { return QDateTime::currentDateTime(); },
            [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); }};
}

TQAnalytics::TQAnalytics(QObject* parent) : TQAnalytics(systemSources(), parent) {}

TQAnalytics::TQAnalytics(Sources sources, QObject* parent)
    : QObject(parent), events_(analyticsEventTable()), sources_(std::move(sources)) {
    // Without a session object the program runs on without analytics.
    guarded(kConstructTag, "Create analytics appSession failed", [this] {
        // If this throws, session_ stays null, which init checks before anything else.
        session_ = lumora::winrt::activateInstance<sdk::AnalyticsSessionN>(sdk::AnalyticsSessionN::className);
        return true;
    });
}

TQAnalytics::~TQAnalytics() = default;

void TQAnalytics::init() {
    if (!session_) {
        TAGGED_LOG(plog::error, kInitTag) << "Failed to start analytics appSession: no session object";
        return;
    }
    // The order counts: consent is read after the session has started, and registration needs
    // both. The first false skips the rest, and each step has already logged why.
    if (!startSession() || !consentAllows() || !registerDataClass())
        return;
    // Set last, so a collectEvent on another thread drops its event until every step is done.
    canCollect_.store(true);
    TAGGED_LOG(plog::info, kInitTag) << "Analytics can collect";
}

bool TQAnalytics::startSession() {
    // The session must be filled in before it is started; the name is also what the started
    // session is compared with below.
    session_->AppName(kAppName);
    session_->AppVersion(kAppVersion);
    session_->UserId(kUserId);
    TAGGED_LOG(plog::info, kInitTag) << "begin start app session";
    return guarded(kInitTag, "Start analytics appSession", [this] {
        auto started = helper()->StartAppSession(session_);
        // A null result and a session with a different name both count as a failed start.
        if (!started || started->AppName() != session_->AppName()) {
            TAGGED_LOG(plog::error, kInitTag) << "Failed to start analytics appSession";
            return false;
        }
        TAGGED_LOG(plog::info, kInitTag) << "Start app session success";
        return true;
    });
}

bool TQAnalytics::consentAllows() {
    return guarded(kInitTag, "Get consent failed", [] {
        auto consent = helper()->GetConsent();
        auto permissions = consent->ProcessingPermissions();
        const auto& marketing = permissions->Marketing();
        const auto& enhancement = permissions->ProductEnhancement();
        const auto& support = permissions->Support();
        TAGGED_LOG(plog::info, kInitTag) << "Get consent success with marketing: " << marketing
                                         << ", productEnhancement " << enhancement << ", support " << support;
        // One accepted permission is enough: with marketing and enhancement refused but support
        // accepted, the result is still true.
        for (const auto* value : {&marketing, &enhancement, &support}) {
            if (*value == sdk::consentAccepted) {
                TAGGED_LOG(plog::info, kInitTag) << "Get the analytics permissions success";
                return true;
            }
        }
        TAGGED_LOG(plog::info, kInitTag) << "Analytics not allowed";
        return false;
    });
}

bool TQAnalytics::registerDataClass() {
    return guarded(kInitTag, "Call to RegisterDataClass failed", [this] {
        auto dataClass = lumora::winrt::activateInstance<sdk::AnalyticsDataClassN>(sdk::AnalyticsDataClassN::className);
        dataClass->Name(kDataClassName);
        // Must be the same id that analyticsEventText files the records under.
        dataClass->Id(kAnalyticsDataClassId);
        if (!helper()->RegisterDataClass(session_, dataClass)) {
            TAGGED_LOG(plog::error, kInitTag) << "Call to RegisterDataClass failed";
            return false;
        }
        TAGGED_LOG(plog::info, kInitTag) << "Call to RegisterDataClass success";
        return true;
    });
}

void TQAnalytics::collectEvent(const QVariantMap& eventData) {
    if (!canCollect_.load())
        return;
    // A missing key gives an invalid QVariant and so an empty name, which is logged as unknown and
    // dropped below.
    const QString name = eventData.value("EventName").toString();
    auto row = events_.constFind(name);
    if (name.isEmpty() || row == events_.constEnd()) {
        TAGGED_LOG(plog::info, kCollectTag) << "Unknown analytics event: " << name.toStdString();
        return;
    }
    // Time and id are drawn after the name is accepted, so dropped events use up neither.
    AnalyticsEventFacts facts{name, eventData.value("EventPar2").toString(), sources_.now(), sources_.newId()};
    const std::string text = analyticsEventText(*row, facts).toStdString();
    // The lambda logs a refused event itself and returns true either way, leaving guarded's
    // message for exceptions. The result is ignored: a failed event is not retried.
    guarded(kCollectTag, "Call to CollectEvent failed", [&] {
        if (helper()->CollectEvent(text))
            TAGGED_LOG(plog::info, kCollectTag) << "Call to CollectEvent success" << text;
        else
            TAGGED_LOG(plog::error, kCollectTag) << "Call to CollectEvent failed: " << name.toStdString();
        return true;
    });
}

bool TQAnalytics::getCouldCollect() const {
    return canCollect_.load();
}
