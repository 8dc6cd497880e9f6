/*
 * Builds the JSON text of one event: the record is filed under the data class id, and that object
 * is the single entry of the "events" array.
 */
#include "lumora/analytics/analytics_event_record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QString analyticsEventText(const AnalyticsEventInfo& info, const AnalyticsEventFacts& facts) {
    // Formatted once for both "DT" and "5", so the two stamps agree.
    const QString dateTime = facts.when.toString("yyyyMMddThhmmss");
    QJsonObject record{
        {"V", "1.0"},      {"DT", dateTime}, {"1", facts.id},    {"2", info.category},  {"3", info.trigger},
        {"4", facts.name}, {"5", dateTime},  {"6", facts.value}, {"11", info.pagePath}, {"12", info.auid},
    };
    QJsonObject filed{{kAnalyticsDataClassId, record}};
    QJsonObject envelope{{"events", QJsonArray{filed}}};
    return QString::fromUtf8(QJsonDocument(envelope).toJson(QJsonDocument::Indented));
}
