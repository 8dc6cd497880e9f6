// The user actions the analytics manager reports, by event name.
#pragma once

#include <QHash>
#include <QString>

struct AnalyticsEventInfo {
    QString category;
    QString trigger;
    QString pagePath;
    QString auid;
};

using AnalyticsEventTable = QHash<QString, AnalyticsEventInfo>;

// The 39 known events; the names are matched case-sensitively.
AnalyticsEventTable analyticsEventTable();
