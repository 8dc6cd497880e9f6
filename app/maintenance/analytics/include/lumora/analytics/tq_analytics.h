// The program's usage analytics: opens an analytics session at start-up, and
// while the user's consent allows, hands every reported user action to the
// analytics component as an event.
#pragma once

#include "lumora/analytics/analytics_event_table.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <memory>

namespace TelemetryNativeSDK {
class AnalyticsSessionN;
}

class TQAnalytics : public QObject {
    Q_OBJECT
public:
    // Where an event's time and id come from; tests fix them.
    struct Sources {
        std::function<QDateTime()> now;
        std::function<QString()> newId;
    };
    static Sources systemSources();

    explicit TQAnalytics(QObject* parent = nullptr);
    TQAnalytics(Sources sources, QObject* parent = nullptr);
    ~TQAnalytics() override;

    // Starts the session, reads the consent and registers the data class; runs
    // once, on a thread of its own. Collecting begins only when all three succeed.
    void init();

    // Reads "EventName" and "EventPar2"; dropped silently while not collecting.
    Q_INVOKABLE void collectEvent(const QVariantMap& eventData);
    Q_INVOKABLE bool getCouldCollect() const;

private:
    bool startSession();
    bool consentAllows();
    bool registerDataClass();

    AnalyticsEventTable events_;
    // Null when the analytics component could not make one: then nothing is collected.
    std::shared_ptr<TelemetryNativeSDK::AnalyticsSessionN> session_;
    std::atomic<bool> canCollect_{false};
    Sources sources_;
};
