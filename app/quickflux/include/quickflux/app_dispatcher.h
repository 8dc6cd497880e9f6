#pragma once

#include <QQmlEngine>
#include <QVariant>

#include "dispatcher.h"

// The one dispatcher of a QML engine, reached as the singleton AppDispatcher
// (registered in app_dispatcher_singleton.h).
class QFAppDispatcher : public QFDispatcher {
    Q_OBJECT
public:
    explicit QFAppDispatcher(QObject* parent = nullptr) : QFDispatcher(parent) {}

    static QFAppDispatcher* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);
    static QFAppDispatcher* instance(QQmlEngine* engine);

    using QFDispatcher::dispatch;
    void dispatch(const QString& type, const QVariant& message);
};
