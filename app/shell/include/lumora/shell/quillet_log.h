// Writes a text into the program's log at a fixed severity, one function each.
#pragma once

#include <QObject>
#include <QString>

class QuilletLog : public QObject {
public:
    explicit QuilletLog(QObject* parent = nullptr) : QObject(parent) {}

    void logv(const QString& text);
    void logd(const QString& text);
    void logi(const QString& text);
    void logw(const QString& text);
    void loge(const QString& text);
    void logf(const QString& text);
    // Written whenever a logger exists.
    void logn(const QString& text);
};
