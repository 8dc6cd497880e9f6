// One reported event as the analytics component receives it: the event record
// inside its envelope, as indented JSON text.
#pragma once

#include "lumora/analytics/analytics_event_table.h"

#include <QDateTime>
#include <QString>

// The id of the data class the manager registers; the envelope files each record under it.
inline constexpr const char* kAnalyticsDataClassId = "10.71";

struct AnalyticsEventFacts {
    QString name;
    QString value; // "EventPar2" as text, empty when none was given
    QDateTime when;
    QString id; // a new UUID without braces
};

QString analyticsEventText(const AnalyticsEventInfo& info, const AnalyticsEventFacts& facts);
