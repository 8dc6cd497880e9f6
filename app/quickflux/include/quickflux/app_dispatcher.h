#pragma once

#include <QQmlEngine>
#include <QVariant>

#include "dispatcher.h"

// The one dispatcher of a QML engine, reached as the singleton AppDispatcher.
class QFAppDispatcher : public QFDispatcher {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppDispatcher)
    QML_SINGLETON
    QML_ADDED_IN_VERSION(1, 0)
public:
    explicit QFAppDispatcher(QObject* parent = nullptr) : QFDispatcher(parent) {}

    static QFAppDispatcher* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);
    static QFAppDispatcher* instance(QQmlEngine* engine);

    using QFDispatcher::dispatch;
    void dispatch(const QString& type, const QVariant& message);
};
